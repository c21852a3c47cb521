// Loads the installed module, makes a player, prints its markup, deletes it.
#include <dlfcn.h>
#include <tunedock/extension.h>

#include <cstdio>
#include <string>

int main() {
    void* module = dlopen(TUNEDOCK_MODULE_PATH, RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (!module) return std::fprintf(stderr, "%s\n", dlerror()), 1;
    auto create = reinterpret_cast<CreateExtensionObjectFn>(dlsym(module, "CreateExtensionObject"));
    auto destroy = reinterpret_cast<DeleteExtensionObjectFn>(dlsym(module, "DeleteExtensionObject"));
    if (!create || !destroy) return std::fprintf(stderr, "the module lacks its exports\n"), 1;
    CArdvaneExtension* player = create();
    std::u16string html = player->GetHtml(u"");
    destroy(player);
    std::string ascii(html.begin(), html.end());  // the markup's first lines are ASCII
    std::printf("%s\n", ascii.substr(0, ascii.find('\n')).c_str());
    return html.empty() ? 1 : 0;
}
