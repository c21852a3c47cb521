/*
 * Opens the module's library, resolves its exports and the class's operations, and offers them
 * through a Module. Load gives either an object with every pointer set or null and a message,
 * which is why the other methods call their pointers without testing them. Players are made by the
 * library and carry its delete function with them.
 */
#include "host/module_loader.h"

#include <dlfcn.h>
#include <unistd.h>

#include <filesystem>
#include <vector>

namespace tunedock::host {
namespace {

template <typename Function>
bool Resolve(void* handle, const char* name, Function& function, std::string& error) {
    function = reinterpret_cast<Function>(dlsym(handle, name));
    if (!function) error = std::string("the module lacks the export ") + name;
    return function != nullptr;
}

// An answer as large as the buffer or larger means the text did not fit: 256 units are doubled to
// 512 and get is asked again.
std::u16string ReadText(int (*get)(char16_t*, unsigned)) {
    // The answer is the text's length when the buffer is larger than the text.
    std::vector<char16_t> buffer(256);
    for (;;) {
        int length = get(buffer.data(), static_cast<unsigned>(buffer.size()));
        if (length < static_cast<int>(buffer.size()))
            return std::u16string(buffer.data(), static_cast<std::size_t>(length));
        buffer.resize(buffer.size() * 2);
    }
}

}  // namespace

std::unique_ptr<Module> Module::Load(const std::string& path, std::string& error) {
    // The module stays mapped until the host exits: the libraries it brings
    // along (Qt among them) keep process-wide state that outlives dlclose.
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (!handle) {
        // dlerror forgets its message once it is read, so it is called a single time and the
        // result kept.
        const char* reason = dlerror();
        error = "cannot load the module " + path + ": " + (reason ? reason : "unknown error");
        return nullptr;
    }
    // The constructor is private, out of make_unique's reach. From here on the destructor closes
    // the handle, also when a name turns out to be missing.
    std::unique_ptr<Module> module(new Module());
    module->m_handle = handle;
    module->m_path = path;
    std::string missing;
    // The chain stops at the first name not found, so missing holds that one.
    bool complete = Resolve(handle, "GetToolbarBitmap", module->m_getToolbarBitmap, missing) &&
                    Resolve(handle, "GetToolbarText", module->m_getToolbarText, missing) &&
                    Resolve(handle, "GetDescription", module->m_getDescription, missing) &&
                    Resolve(handle, "CreateExtensionObject", module->m_create, missing) &&
                    Resolve(handle, "DeleteExtensionObject", module->m_delete, missing) &&
                    ResolveOperations(handle, module->m_operations, missing);
    if (!complete) {
        error = path + ": " + missing;
        return nullptr;
    }
    return module;
}

Module::~Module() {
    if (m_handle) dlclose(m_handle);
}

std::string Module::DefaultPath() {
    std::error_code failure;
    // The link names the running binary whatever the working directory is; that directory is used
    // only when the link cannot be read.
    std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", failure);
    std::filesystem::path folder = failure ? std::filesystem::current_path() : executable.parent_path();
    return (folder / "libtunedock.so").string();
}

// The deleter is not called for a null pointer, so a create function that answers null gives an
// empty Player.
Player Module::CreatePlayer() const { return Player(m_create(), PlayerDeleter(m_delete)); }

std::u16string Module::ToolbarText() const { return ReadText(m_getToolbarText); }

std::u16string Module::Description() const { return ReadText(m_getDescription); }

}  // namespace tunedock::host
