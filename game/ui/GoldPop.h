// The message box: a title and one or two buttons on a panel over a dimmed screen, built in
// code. A button runs its option's action, when it has one, and then removes the box; a tap on
// the dim area removes it without running anything; a tap on the panel outside the buttons
// does nothing. The caller adds the box to a scene at a z-order of its choice; every way of
// closing removes it from there (an owner can watch for that with onClosed).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ui/Base.h"

struct GoldPopOption {
    std::string text;
    std::function<void()> func;  // optional; runs before the box closes
};

class GoldPop : public Base {
public:
    // title: "系统提示" when absent; option: the single option "确定" without an action when
    // absent. With no option, or more than two, both buttons are hidden and only the mask
    // closes the box.
    explicit GoldPop(std::optional<std::string> title = std::nullopt,
                     std::optional<std::vector<GoldPopOption>> option = std::nullopt);
    static engine::RefPtr<GoldPop> create(
        std::optional<std::string> title = std::nullopt,
        std::optional<std::vector<GoldPopOption>> option = std::nullopt);

    // Runs once when the box leaves its parent, whichever way it was closed.
    void setOnClosed(std::function<void()> fn) { _onClosed = std::move(fn); }
    void onExit() override;

    // The parts, for the owner and the tests.
    engine::Panel* mask() const { return _maskPanel; }
    engine::Panel* panel() const { return _panel; }
    engine::Panel* leftButton() const { return _left; }
    engine::Panel* rightButton() const { return _right; }

private:
    engine::Panel* makeButton(float x);
    void bind(engine::Panel* button, const GoldPopOption& option);

    engine::Panel* _maskPanel = nullptr;
    engine::Panel* _panel = nullptr;
    engine::Panel* _left = nullptr;
    engine::Panel* _right = nullptr;
    std::function<void()> _onClosed;
};
