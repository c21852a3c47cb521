// tunedock_docgen man|completion OUT: writes the manual page or the bash
// completion from the host's command table (run by the build, not installed).
#include <fstream>
#include <iostream>
#include <string_view>

#include "host/cli/command_docs.h"
#include "host/command.h"

#ifndef TUNEDOCK_VERSION
#error "TUNEDOCK_VERSION names the project's version"
#endif

int main(int argc, char** argv) {
    using namespace tunedock::host;
    if (argc != 3) {
        std::cerr << "usage: tunedock_docgen man|completion OUT\n";
        return 2;
    }
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    std::string_view what = argv[1];
    if (what == "man")
        WriteManualPage(out, CommandRows(), TUNEDOCK_VERSION);
    else if (what == "completion")
        WriteBashCompletion(out, CommandRows());
    else
        return std::cerr << "tunedock_docgen: unknown output '" << what << "'\n", 2;
    out.close();
    if (!out) return std::cerr << "tunedock_docgen: cannot write " << argv[2] << "\n", 1;
    return 0;
}
