#pragma once

#include <functional>
#include <span>
#include <string_view>

// Running one subcommand: its errors become a message on stderr and an exit
// code, the same for the commands in orvanel-cli and in its drawing module.
namespace cli {

using Arguments = std::span<const std::string_view>;

inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = 2;

// "错误：" and the message, on stderr.
void PrintError(std::string_view message);

// Runs body and returns its exit code: a bad argument (ArgumentError) exits
// with 2, a failure with 1, each after printing why.
int RunGuarded(const std::function<int()>& body);

} // namespace cli
