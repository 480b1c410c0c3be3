#pragma once

#include <QWidget>

class QVariantAnimation;

namespace kestrune {

// A small turning arc that shows work in progress.
class BusySpinner final : public QWidget {
    Q_OBJECT

public:
    explicit BusySpinner(QWidget* parent = nullptr, int size = 12);

    void setSpinning(bool spinning);
    bool spinning() const { return isVisibleTo(parentWidget()); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QVariantAnimation* animation_;
    int angle_ = 0;
};

} // namespace kestrune
