/*
 * Shows a panel for a set number of seconds and reports when the time has run out. ShowAdvert
 * fixes the end time, Update counts down to it, and Close hides the panel without a report. The
 * panel's active state is the only record of whether an advert is running.
 */
#include "ui/itemmall/UIAdvertCard.h"

#include <cmath>

#include "platform/base/Text.h"
#include "platform/scene/Fields.h"
#include "platform/view/widgets/Selectable.h"
#include "platform/view/widgets/Text.h"
#include "ui/hud/WidgetSetters.h"

namespace qinglan {

void UIAdvertCard::Describe(Fields& f) {
    f.value("panel", panel);
    f.value("countdownText", countdownText);
    f.value("closeButton", closeButton);
    f.value("seconds", seconds);
    f.value("countdownFormat", countdownFormat);
    f.value("onWatchedToEnd", onWatchedToEnd);
}

void UIAdvertCard::Start() {
    if (closeButton) closeButton->onClick.SetListener([this] { Close(); });
}

void UIAdvertCard::ShowAdvert() {
    // A call while the card is up is ignored, so it cannot restart the countdown.
    if (IsShowing() || !panel) return;
    _endTime = now() + seconds;
    panel->SetActive(true);
}

void UIAdvertCard::Update() {
    if (!IsShowing()) return;
    const double left = _endTime - now();
    if (left > 0) {
        std::string text = countdownFormat;
        // Rounded up, so 4.2 seconds left reads as 5 and the count never shows 0 while the card is
        // still up.
        ReplaceAll(text, "{0}", std::to_string(static_cast<int>(std::ceil(left))));
        SetText(countdownText, text);
        return;
    }
    // Closed first: a listener may show another advert.
    panel->SetActive(false);
    onWatchedToEnd.Invoke();
}

void UIAdvertCard::Close() {
    if (panel) panel->SetActive(false);
}

}  // namespace qinglan
