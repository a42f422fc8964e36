#include "cli/DrawModule.h"

#include <dlfcn.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "cli/CliTexts.h"

namespace cli {

namespace {

// Where the module may be: beside the program (the build folder, a portable
// copy), then where an installation puts it. Only places fixed relative to
// the program's own file are looked at, nothing from the environment.
std::vector<std::filesystem::path> ModuleCandidates() {
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) {
        return {};
    }
    const std::filesystem::path folder = self.parent_path();
    return {
        folder / "orvanel-cli-draw.so",
        folder / ORVANEL_DRAW_MODULE_FROM_BIN / "orvanel-cli-draw.so",
    };
}

} // namespace

std::string DrawEntryName(std::string_view command) {
    std::string name = "orvanel_cli_";
    for (const char c : command) {
        name += c == '-' ? '_' : c;
    }
    return name;
}

int RunDrawCommand(std::string_view name, Arguments args) {
    for (const std::filesystem::path& candidate : ModuleCandidates()) {
        std::error_code ec;
        if (!std::filesystem::is_regular_file(candidate, ec)) {
            continue;
        }
        // The module stays loaded until the process ends: Qt's own clean-up
        // runs at exit and must find its code still there.
        void* module = dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
        if (module == nullptr) {
            const char* reason = dlerror();
            PrintError(std::string(kNoDrawing) + std::string(kOpenParen) +
                       (reason != nullptr ? reason : "") + std::string(kCloseParen));
            return kExitFailure;
        }
        const auto entry = reinterpret_cast<DrawEntry>(dlsym(module, DrawEntryName(name).c_str()));
        if (entry == nullptr) {
            PrintError(kNoDrawing);
            return kExitFailure;
        }
        std::vector<std::string> owned;
        for (const std::string_view arg : args) {
            owned.emplace_back(arg);
        }
        std::vector<const char*> argv;
        for (const std::string& arg : owned) {
            argv.push_back(arg.c_str());
        }
        argv.push_back(nullptr);
        return entry(static_cast<int>(owned.size()), argv.data());
    }
    PrintError(kNoDrawing);
    return kExitFailure;
}

} // namespace cli
