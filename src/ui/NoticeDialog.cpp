// The dialog of the player's file trouble: shown from the score keeper's waiting messages.
#include "ui/NoticeDialog.h"

#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/UiText.h"
#include "flow/ScoreKeeper.h"
#include "ui/PhoneLayout.h"

namespace ui {

// Polls the score keeper for a waiting notice and shows one at a time. update() fills and opens
// the panel only while it is closed, so dismiss() has to close it as well as drop the notice
// before the next one can appear.
void NoticeDialog::start() {
    if (engine::SceneObject* controller = world().find("_MainGameController"))
        notices_ = controller->get<flow::ScoreKeeper>();
    if (panel) panel->setActive(false);
    update(); // a message waiting from start-up shows in the first frame
}

void NoticeDialog::update() {
    if (!notices_ || !panel) return;
    const std::string* waiting = notices_->pendingNotice();
    if (waiting && !panel->activeSelf()) {
        if (auto* text = message ? message->get<engine::UiText>() : nullptr)
            text->text =
                fitLines(*waiting, usePhoneLayout(world()) ? PHONE_LINE_LENGTH : LINE_LENGTH);
        panel->setActive(true);
    } else if (!waiting && panel->activeSelf()) {
        panel->setActive(false);
    }
}

void NoticeDialog::dismiss() {
    if (notices_) notices_->dismissNotice();
    if (panel) panel->setActive(false);
}

bool NoticeDialog::isShowing() const { return panel && panel->activeSelf(); }

// Existing line breaks are kept and only longer lines are split. lineLength must be at least 1, or
// the inner loop would never advance.
std::string NoticeDialog::fitLines(std::string_view text, std::size_t lineLength) {
    std::string out;
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        while (line.size() > lineLength) {
            std::size_t cut = line.substr(0, lineLength).find_last_of("/ ");
            // The break character stays with the head: at length 10, "/home/user/saves" splits
            // into "/home/" and "user/saves". With no break, or only one at the very start, the
            // line is cut at full length.
            cut = cut == std::string_view::npos || cut == 0 ? lineLength : cut + 1;
            std::string_view head = line.substr(0, cut);
            if (head.ends_with(' ')) head.remove_suffix(1);
            out.append(head);
            out += '\n';
            line.remove_prefix(cut);
        }
        out.append(line);
        // A break that ended the text is kept too.
        if (!text.empty() || end != std::string_view::npos) out += '\n';
    }
    return out;
}

void NoticeDialog::declareFields(engine::Fields& f) {
    f("panel", panel)("message", message);
    f.action("dismiss", [this] { dismiss(); });
}

} // namespace ui
