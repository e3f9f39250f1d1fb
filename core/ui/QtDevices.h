/*
 * Adapts Qt to the game's device interfaces: modal message boxes over a parent widget, and a
 * millisecond tick clock.
 */
#pragma once
// The devices of the running program that Qt provides.

#include "core/Devices.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QWidget>

namespace polka {

class QtMessageBoxes final : public MessageBoxes {
public:
    explicit QtMessageBoxes(QWidget* parent) : parent_(parent) {}
    void Show(const QString& text, const QString& title) override;
    void ShowStop(const QString& text, const QString& title) override;

private:
    QPointer<QWidget> parent_;
};

class ElapsedTickClock final : public TickClock {
public:
    ElapsedTickClock() { timer_.start(); }
    // Milliseconds since construction, truncated to 32 bits, so the count wraps to zero after
    // about 49.7 days.
    std::uint32_t GetTickCount() const override { return static_cast<std::uint32_t>(timer_.elapsed()); }

private:
    QElapsedTimer timer_;
};

}  // namespace polka
