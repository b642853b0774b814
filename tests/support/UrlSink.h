#pragma once

#include <QList>
#include <QObject>
#include <QUrl>

// Receives the addresses the desktop would hand to a browser, once
// registered with QDesktopServices::setUrlHandler(scheme, &sink, "Open").
class UrlSink : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> m_opened;

public Q_SLOTS:
    void Open(const QUrl &url) { m_opened.append(url); }
};
