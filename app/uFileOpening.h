#pragma once

#include "uFontFileOpener.h"

#include <QObject>
#include <QPointer>
#include <QStringList>

class QFileDialog;

namespace Glyphmere {

class NameListPane;

// The main window's ways to open font files: its Open button and Ctrl+O
// (a file chooser), files and folders dropped on the window, and those
// named on the command line. Families arrive in the name list as they are
// read; files that give none are named in the list's notice.
class TFileOpening : public QObject
{
    Q_OBJECT

public:
    TFileOpening(QWidget *window, NameListPane *nameList);

    void Open(const QStringList &paths);
    // The file chooser, filtered to fonts.
    void ShowChooser();
    // Out of line: a QPointer needs the whole type to hand it out, and a
    // build without precompiled Qt headers does not have it here.
    QFileDialog *Chooser() const;
    TFontFileOpener *Opener() const { return m_opener; }

    // The notice's text for what one opening refused, in the window's language.
    QString NoticeText(const QList<TFontFileOpener::TRefused> &refused) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Finished(const QStringList &added, const QList<TFontFileOpener::TRefused> &refused);

    QWidget *m_window;
    NameListPane *m_nameList;
    TFontFileOpener *m_opener;
    QPointer<QFileDialog> m_chooser;
};

} // namespace Glyphmere
