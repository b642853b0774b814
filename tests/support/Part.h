#pragma once

// A window's control found by its objectName, as a user's tools see it:
// the windows keep their controls to themselves.

#include <QObject>
#include <QString>
#include <QtTest>

#include <source_location>

namespace AppTest {

// The one descendant of window named name, as a T. When there is none, or
// more than one, the test fails at the caller's line, naming the control,
// and this returns null.
template<class T>
T *Part(const QObject &window, const char *name,
        std::source_location where = std::source_location::current())
{
    const QString wanted = QString::fromLatin1(name);
    const QList<T *> found = window.findChildren<T *>(wanted);
    if (found.size() == 1)
        return found.first();
    const char *type = T::staticMetaObject.className();
    const QString owner = window.objectName().isEmpty()
        ? QString::fromLatin1(window.metaObject()->className())
        : window.objectName();
    QString why;
    if (found.size() > 1)
        why = QStringLiteral("%1 controls of type %2 named \"%3\" in %4")
                  .arg(found.size())
                  .arg(QLatin1StringView(type), wanted, owner);
    else if (window.findChild<QObject *>(wanted))
        why = QStringLiteral("\"%1\" in %2 is not a %3")
                  .arg(wanted, owner, QLatin1StringView(type));
    else
        why = QStringLiteral("no control named \"%1\" in %2").arg(wanted, owner);
    QTest::qFail(qPrintable(why), where.file_name(), int(where.line()));
    return nullptr;
}

} // namespace AppTest
