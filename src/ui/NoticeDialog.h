// NoticeDialog: tells the player when their progress or settings could not be read or saved,
// and where a damaged file was kept. One message at a time, each until its OK is pressed.
#pragma once

#include "engine/scene/Behaviour.h"

#include <string>
#include <string_view>

namespace flow {
class ScoreKeeper;
}

namespace ui {

class NoticeDialog : public engine::Behaviour {
public:
    // A line of the dialog holds about this many characters at its font size; in the narrower
    // frame of an upright phone, fewer.
    static constexpr std::size_t LINE_LENGTH = 58;
    static constexpr std::size_t PHONE_LINE_LENGTH = 30;

    engine::SceneObject* panel = nullptr;   // content: shown while a message waits
    engine::SceneObject* message = nullptr; // content: the text label of the message

    // OK: the message is read; the next one, if any, follows in the next frame.
    void dismiss();
    bool isShowing() const;

    // The message broken into lines that fit the dialog: a long line (a folder's path) breaks
    // after a '/' or at a space.
    static std::string fitLines(std::string_view text, std::size_t lineLength = LINE_LENGTH);

    void start() override;
    void update() override;
    void declareFields(engine::Fields& f) override;

private:
    flow::ScoreKeeper* notices_ = nullptr;
};

} // namespace ui
