// What assistive technology reads of our controls where Qt's own reading
// misleads: on Linux a combo box is named by its value, a window made of a
// plain widget is a "filler", a row of small labels is many texts, and a
// hidden control is still read.
#pragma once

#include <QAccessible>
#include <QString>
#include <functional>

class QWidget;

namespace ventrolis {

// Installs the program's readings; once is enough, more is harmless.
void InstallAccessibleReadings();

// The container is read as one text, its accessible name and description,
// and its child controls are not read one by one.
void ReadAsOneText(QWidget* container);

// The window is read as a frame, as an application's main window is.
void ReadAsFrame(QWidget* window);

// The control's accessible description, which a screen reader is told of
// once the event loop is idle: a description change, when the handler that
// wrote it leaves another than it found, then an alert to read it, when there
// is one and the control shows. Within one handler only the last counts.
void Announce(QWidget* control, const QString& description);

// Replaces how those events are sent, for a test to record them; an empty
// function restores Qt's sending.
using AnnouncementHandler = std::function<void(QWidget* control, QAccessible::Event event)>;
void SetAnnouncementHandler(AnnouncementHandler handler);

// Hides a control that never shows, and keeps it out of what a screen reader
// reads of its container. Call it before the container is first read.
void HideForGood(QWidget* control);

}  // namespace ventrolis
