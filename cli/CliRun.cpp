#include "cli/CliRun.h"

#include <cstdio>
#include <exception>
#include <string>

#include "cli/CliError.h"
#include "cli/CliTexts.h"

namespace cli {

void PrintError(std::string_view message) {
    std::string line(kErrorPrefix);
    line += message;
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), stderr);
}

int RunGuarded(const std::function<int()>& body) {
    try {
        return body();
    } catch (const ArgumentError& e) {
        PrintError(e.what());
        return kExitUsage;
    } catch (const RunError& e) {
        PrintError(e.what());
        return kExitFailure;
    } catch (const std::exception& e) {
        PrintError(std::string(kFailed) + std::string(kOpenParen) + e.what() +
                   std::string(kCloseParen));
        return kExitFailure;
    }
}

} // namespace cli
