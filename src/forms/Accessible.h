// What assistive technology reads of our controls where Qt's own reading
// misleads: on Linux a combo box is named by its value, a window made of a
// plain widget is a "filler", a row of small labels is many texts, and a
// hidden control is still read.
#pragma once

class QWidget;

namespace ventrolis {

// Installs the program's readings; once is enough, more is harmless.
void InstallAccessibleReadings();

// The container is read as one text, its accessible name and description,
// and its child controls are not read one by one.
void ReadAsOneText(QWidget* container);

// The window is read as a frame, as an application's main window is.
void ReadAsFrame(QWidget* window);

// Hides a control that never shows, and keeps it out of what a screen reader
// reads of its container. Call it before the container is first read.
void HideForGood(QWidget* control);

}  // namespace ventrolis
