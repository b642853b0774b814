#pragma once

#include <QList>
#include <QObject>
#include <QUrl>

// Receives the addresses the desktop would hand to a browser, once
// registered with QDesktopServices::setUrlHandler(scheme, &sink, "Open").
class TUrlSink : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> FOpened;

public Q_SLOTS:
    void Open(const QUrl &url) { FOpened.append(url); }
};
