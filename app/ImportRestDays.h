#pragma once

#include <filesystem>

#include <QString>

class OpenFile;
class Prompter;

// "导入节假日安排…": the user picks a holiday calendar file (.ics) or a list
// in rest-days.txt's format through the program's file dialog; its days
// are merged into the rest-days.txt beside config.ini (ImportRestDaysFile,
// shipped years left alone), and the user hears how it went: what was
// written and what was left out, or why nothing was. Returns whether the
// file changed, so that the caller redraws; a cancel changes nothing.
bool ImportRestDays(OpenFile& dialog, Prompter& prompter, const std::filesystem::path& configPath,
                    const QString& startFolder);
