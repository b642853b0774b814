#pragma once

#include "PlatformServices.h"

#include <QObject>

#include <memory>

class QWidget;

namespace Tovi {

// Keeps a window's size between limits while the user drags its frame.
// handle is the top-level widget. True only when this call attached the
// limiter to the window; a limit of 0 or less imposes nothing.
class ILimitSize : public IInterface
{
public:
    static constexpr const char *IID = "{113C3A3C-5BED-4C39-BB68-225D451F1023}";
    virtual bool SetLimit(QWidget *handle, int minWidth, int minHeight, int maxWidth,
                          int maxHeight) = 0;
};

// The platform service that makes limiters, a new one on every call.
class ILimitSizeFactory : public IInterface
{
public:
    static constexpr const char *IID = "{0926ABAA-7324-47FD-A789-C6457613F37D}";
    virtual std::shared_ptr<ILimitSize> CreateLimitSize() = 0;
};

class TLimitSizeFactory : public ILimitSizeFactory
{
public:
    std::shared_ptr<ILimitSize> CreateLimitSize() override = 0;
};

// Owned by (a child of) the window it limits. Without a registered factory
// it only stores the limits.
class TLimitSize : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int MinWidth READ MinWidth WRITE setMinWidth)
    Q_PROPERTY(int MinHeight READ MinHeight WRITE setMinHeight)
    Q_PROPERTY(int MaxWidth READ MaxWidth WRITE SetMaxWidth)
    Q_PROPERTY(int MaxHeight READ MaxHeight WRITE SetMaxHeight)

public:
    explicit TLimitSize(QObject *owner);
    ~TLimitSize() override;

    // Stores the limits, hands them to the limiter and brings the window
    // inside them. The result is the limiter's.
    bool SetLimit(int minWidth, int minHeight, int maxWidth, int maxHeight);

    int MinWidth() const { return FMinWidth; }
    void setMinWidth(int value);
    int MinHeight() const { return FMinHeight; }
    void setMinHeight(int value);
    int MaxWidth() const { return FMaxWidth; }
    void SetMaxWidth(int value);
    int MaxHeight() const { return FMaxHeight; }
    void SetMaxHeight(int value);

protected:
    // Gives the window its new size at (left, top); called by every
    // SetLimit that reaches a limiter, even when nothing changes.
    virtual void SetBounds(QWidget *window, int left, int top, int width, int height);

private:
    std::shared_ptr<ILimitSize> FLimitSize;
    int FMinHeight = 0;
    int FMaxWidth = 0;
    int FMinWidth = 0;
    int FMaxHeight = 0;
};

} // namespace Tovi
