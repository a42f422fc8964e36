#pragma once

#include <QProcessEnvironment>

#include "platform/desktops/FamilyWallpaper.h"

// COSMIC: cosmic-bg's configuration files, written where cosmic-config looks
// for them, which cosmic-bg watches (CosmicBackground.h).
class CosmicWallpaper final : public FamilyWallpaper {
public:
    // environment: for the user's configuration folder.
    explicit CosmicWallpaper(QProcessEnvironment environment);

private:
    Result<> Show(const QString& file) override;

    QProcessEnvironment environment_;
};
