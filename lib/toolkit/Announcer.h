#pragma once

#include <QWidget>

namespace Tovi {

// A notice for screen readers only: it draws nothing and takes no room,
// and reads as a notification whose text is the last thing said. Orca 43
// reads a notification as it shows, and reads nothing Qt 6.4 reports of a
// changed name or description, so a notice is the way to be heard.
class Announcer : public QWidget
{
    Q_OBJECT

public:
    explicit Announcer(QWidget *parent);

    // Reads text out now, also when it was the last thing said.
    void Say(const QString &text);
};

} // namespace Tovi
