// The category screen's entry to the review: "Review · N due" with the count of cards due now,
// counted when the screen starts and again whenever a session closes. It also says, once, that a
// damaged deck was set aside and started anew.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"

namespace review {

class ReviewDueLabel : public engine::ComponentOf<ReviewDueLabel> {
public:
    engine::Handle<engine::ui::Text> text;

    void Refresh();
    int due() const { return due_; }

protected:
    void start() override;

private:
    int due_ = 0;
};

}  // namespace review
