// The host's side of the contract: load libtunedock.so with dlopen, resolve
// the five exports and make players through them.
#pragma once

#include <memory>
#include <string>

#include <tunedock/extension.h>

#include "host/module_operations.h"

namespace tunedock::host {

class Module;

// A player made by the module and handed back to it when dropped.
class PlayerDeleter {
public:
    explicit PlayerDeleter(DeleteExtensionObjectFn release = nullptr) : m_release(release) {}
    void operator()(CArdvaneExtension* player) const {
        if (m_release) m_release(player);
    }

private:
    DeleteExtensionObjectFn m_release;
};
using Player = std::unique_ptr<CArdvaneExtension, PlayerDeleter>;

class Module {
public:
    // Null and a message naming the file and the loader's complaint when the
    // library cannot be loaded or lacks an export.
    static std::unique_ptr<Module> Load(const std::string& path, std::string& error);
    ~Module();
    Module(const Module&) = delete;
    Module& operator=(const Module&) = delete;

    // Beside the running executable.
    static std::string DefaultPath();

    Player CreatePlayer() const;
    std::u16string ToolbarText() const;
    std::u16string Description() const;
    ToolbarBitmap* ToolbarPicture() const { return m_getToolbarBitmap(); }
    // The class's own operations, from this library.
    const ModuleOperations& Operations() const { return m_operations; }
    const std::string& Path() const { return m_path; }

private:
    Module() = default;

    void* m_handle = nullptr;
    std::string m_path;
    GetToolbarBitmapFn m_getToolbarBitmap = nullptr;
    GetToolbarTextFn m_getToolbarText = nullptr;
    GetDescriptionFn m_getDescription = nullptr;
    CreateExtensionObjectFn m_create = nullptr;
    DeleteExtensionObjectFn m_delete = nullptr;
    ModuleOperations m_operations;
};

}  // namespace tunedock::host
