#pragma once

#include <QWidget>

namespace Glyphmere {

class TfrmMain : public QWidget
{
    Q_OBJECT

public:
    explicit TfrmMain(QWidget *parent = nullptr);
    ~TfrmMain() override;
};

} // namespace Glyphmere
