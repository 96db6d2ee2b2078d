#include "app/review/ReviewDueLabel.h"

#include <string>

#include "app/review/CountText.h"
#include "app/review/ReviewDeck.h"
#include "app/review/ReviewSessionController.h"
#include "app/state/UtilGUILang.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneTree.h"

namespace review {

void ReviewDueLabel::start() {
    Refresh();
    // A deck found damaged was set aside and started anew: said once, on the first screen after.
    if (ReviewDeck* deck = ReviewDeck::bound(); deck && deck->takeRebuiltNotice())
        if (auto* session = engine().scenes().findComponent<ReviewSessionController>())
            session->ShowNotice(GUITextOr("n_review_rebuilt", "복습 기록을 읽을 수 없어 새로 시작해요."));
}

void ReviewDueLabel::Refresh() {
    due_ = 0;
    if (ReviewDeck* deck = ReviewDeck::bound())
        if (ReviewStore* store = deck->current()) due_ = store->dueCount(engine().clock().now().civilSeconds());
    if (text) text->setText(withCount(GUITextOr("n_review_due", "복습 · {n}장"), due_));
}

}  // namespace review
