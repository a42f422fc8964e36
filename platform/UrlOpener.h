#pragma once

#include <QString>

// Opens a web address in the user's browser without waiting for it.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // False when the address is not a valid URL or no program would take it.
    virtual bool OpenUrl(const QString& url) = 0;
};

// The desktop's own URL handling (QDesktopServices): no shell and no command
// line of ours is involved.
class DesktopUrlOpener final : public UrlOpener {
public:
    bool OpenUrl(const QString& url) override;
};
