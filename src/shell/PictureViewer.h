#pragma once

#include <QString>

// What the report viewer asks of the graph image viewer ("frmimage"), which implements
// it: the viewer opens that form through the registry and hands it the picture chosen.
class PictureViewer {
public:
    virtual ~PictureViewer() = default;
    // Shows the picture of `path` (caption, picture, centred) and makes the window
    // visible. False when the file is not a readable picture; the window then stays as
    // it was.
    virtual bool showPicture(const QString& path) = 0;
};
