#pragma once

#include "FontFileOpener.h"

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
class FileOpening : public QObject
{
    Q_OBJECT

public:
    FileOpening(QWidget *window, NameListPane *nameList);

    void Open(const QStringList &paths);
    // The file chooser, filtered to fonts.
    void showChooser();
    // Out of line: a QPointer needs the whole type to hand it out, and a
    // build without precompiled Qt headers does not have it here.
    QFileDialog *Chooser() const;
    FontFileOpener *Opener() const { return m_opener; }

    // The notice's text for what one opening refused, in the window's language.
    QString noticeText(const QList<FontFileOpener::Refused> &refused) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void finished(const QStringList &added, const QList<FontFileOpener::Refused> &refused);

    QWidget *m_window;
    NameListPane *m_nameList;
    FontFileOpener *m_opener;
    QPointer<QFileDialog> m_chooser;
};

} // namespace Glyphmere
