/*
 * Takes a time of day from three dropdowns and two switches, checks it and turns it into a stored
 * reminder. CreateDialog builds the modal and gives the controller its settings-screen handles
 * before returning it; enabling the dialog refreshes the service handle and preloads a stored
 * reminder. SubmitNotification is the main path: it reads the option texts as numbers, fills
 * GlobalState::gAppMeta, saves it, has the service reset its schedule and last updates the
 * settings screen. The record keeps option indexes beside the numbers, because dropdowns and
 * labels work by index.
 */
#include "app/settings/AlarmController.h"

#include <charconv>
#include <memory>

#include "app/navigation/ModalController.h"
#include "app/navigation/ToggleController.h"
#include "app/settings/UtilNotification.h"
#include "app/state/AppMeta.h"
#include "app/state/GlobalState.h"
#include "app/state/StorageError.h"
#include "app/state/UtilLocalStorage.h"
#include "engine/core/Log.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace {

// A missing dropdown or an index out of range gives the shared empty string, which optionNumber
// turns into -1, so SubmitNotification refuses it.
const std::string& optionText(const engine::ui::Dropdown* dropdown, int index) {
    static const std::string none;
    if (!dropdown || index < 0 || index >= static_cast<int>(dropdown->options().size())) return none;
    return dropdown->options()[static_cast<std::size_t>(index)].text;
}

// A missing dropdown counts as index 0. For hour and minute that still fails later, as optionText
// has no text to read.
int chosen(const engine::Handle<engine::ui::Dropdown>& dropdown) { return dropdown ? dropdown->value() : 0; }

bool isOn(const engine::Handle<engine::ui::Toggle>& toggle) { return toggle && toggle->isOn(); }

}  // namespace

// The whole text must be digits: "05" gives 5, while "5 " stops before the end and gives -1. A
// minus sign is accepted by from_chars, so callers still check the range.
int optionNumber(const std::string& text) {
    int value = -1;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && ptr == text.data() + text.size() ? value : -1;
}

engine::Handle<AlarmController> AlarmController::CreateDialog(engine::Node& canvas, const engine::Node& content,
                                                              engine::Handle<engine::Node> alarmToggle,
                                                              engine::Handle<engine::ui::Text> alarmTime) {
    engine::Handle<ModalController> modal = ModalController::CreateModal(canvas, content, kModalTitle, false, false);
    if (!modal || !modal->contentInstance()) return {};
    // The new modal is hidden, so the search has to include inactive nodes to find the controller
    // in it.
    auto* controller = modal->contentInstance()->getComponentInChildren<AlarmController>(engine::IncludeInactive::Yes);
    if (!controller) {
        engine::Log::warning("AlarmController: the reminder content has no AlarmController");
        return {};
    }
    controller->AttachSettings(modal, std::move(alarmToggle), std::move(alarmTime));
    return controller->handle<AlarmController>();
}

void AlarmController::AttachSettings(engine::Handle<ModalController> modal, engine::Handle<engine::Node> toggle,
                                     engine::Handle<engine::ui::Text> time) {
    modalController = std::move(modal);
    alarmToggle = std::move(toggle);
    alarmTime = std::move(time);
}

// Checks all three indexes first, because the overload below would put empty texts into the label
// for a bad index.
std::optional<std::string> AlarmController::TimeLabel(const AppMeta& settings) const {
    const auto has = [](const engine::Handle<engine::ui::Dropdown>& d, int index) {
        return d && index >= 0 && index < static_cast<int>(d->options().size());
    };
    if (!has(timeAMPM, settings.idxTimeAMPM) || !has(timeHour, settings.idxTimeHour) ||
        !has(timeMinute, settings.idxTimeMinute))
        return std::nullopt;
    return TimeLabel(settings.idxTimeAMPM, settings.idxTimeHour, settings.idxTimeMinute);
}

void AlarmController::OnAlarmToggle(bool isOn) { UtilNotification::AlarmToggle(isOn); }

void AlarmController::Show() {
    if (modalController) modalController->OnShow();
}

// Joins the option texts as they stand, so options "PM", "3" and "05" give "(PM 3:05)"; any
// leading zero comes from the option.
std::string AlarmController::TimeLabel(int idxAMPM, int idxHour, int idxMinute) const {
    return "(" + optionText(timeAMPM.get(), idxAMPM) + " " + optionText(timeHour.get(), idxHour) + ":" +
           optionText(timeMinute.get(), idxMinute) + ")";
}

void AlarmController::onEnable() {
    notiInstance = UtilNotification::Instance() ? UtilNotification::Instance()->handle<UtilNotification>()
                                                : engine::Handle<UtilNotification>();
    if (!notiInstance) {
        engine::Log::warning("## AlarmController ## There is no instance");
        return;
    }
    SetExistingNotification();
}

// Restores by option index, and without notifying, so that loading a stored choice does not run
// the change listeners. With no reminder on, the controls stay as they are.
void AlarmController::SetExistingNotification() {
    const std::shared_ptr<AppMeta> meta = GlobalState::gAppMeta;
    if (!meta || !meta->isAlarmOn) return;
    if (timeAMPM) timeAMPM->setValueWithoutNotify(meta->idxTimeAMPM);
    if (timeHour) timeHour->setValueWithoutNotify(meta->idxTimeHour);
    if (timeMinute) timeMinute->setValueWithoutNotify(meta->idxTimeMinute);
    if (toggleDaily) toggleDaily->setIsOnWithoutNotify(meta->isAlarmDaily);
    if (toggleSkipWeekend) toggleSkipWeekend->setIsOnWithoutNotify(meta->isAlarmWeekendSkip);
}

void AlarmController::SubmitNotification() {
    const int ampm = chosen(timeAMPM);
    const int hourIndex = chosen(timeHour);
    const int minuteIndex = chosen(timeMinute);
    const int hour = optionNumber(optionText(timeHour.get(), hourIndex));
    const int minute = optionNumber(optionText(timeMinute.get(), minuteIndex));
    // Hours run from 0 to 11 beside the AM/PM index, so an option reading 12 is refused. Returning
    // here leaves the record and the schedule untouched.
    if (hour < 0 || hour > 11 || minute < 0 || minute > 59 || ampm < 0 || ampm > 1) {
        // The option lists are the layout's; one that does not read as its number is a layout fault.
        engine::Log::error("AlarmController: the chosen options do not read as a time of day");
        return;
    }
    UtilNotification* service = notiInstance ? notiInstance.get() : UtilNotification::Instance();
    if (service) {
        const UtilNotification::Status status = service->GetStatus(ampm, hour, minute);
        // A one-time reminder that would fall on a weekend the user wants skipped is dropped
        // before anything is saved, and the modal is not hidden. A daily one goes on, with the
        // skip flag kept in the record.
        if (!isOn(toggleDaily) && isOn(toggleSkipWeekend) && status.dtIsWeekend) {
            engine::Log::info("오늘 주말이라서 알람 안 울릴 거임.");
            return;
        }
    }

    if (!GlobalState::gAppMeta) GlobalState::gAppMeta = std::make_shared<AppMeta>();
    AppMeta& meta = *GlobalState::gAppMeta;
    meta.isAlarmOn = true;
    meta.isAlarmDaily = isOn(toggleDaily);
    meta.isAlarmWeekendSkip = isOn(toggleSkipWeekend);
    // The indexes serve SetExistingNotification and TimeLabel; the numbers below hold the time
    // that was read from the texts.
    meta.idxTimeAMPM = ampm;
    meta.idxTimeHour = hourIndex;
    meta.idxTimeMinute = minuteIndex;
    meta.timeAMPM = ampm;
    meta.timeHour = hour;
    meta.timeMinute = minute;
    // A failed save is only logged: the record in memory already holds the choice, so the schedule
    // and the settings screen still follow it.
    try {
        UtilLocalStorage::SaveStorage(meta, memberName(UtilLocalStorage::Type::AppMeta));
    } catch (const StorageError& e) {
        engine::Log::error(std::string("AlarmController: the settings record was not saved: ") + e.what());
    }
    if (service) {
        // Takes no arguments, so the record must be filled before this call. It runs for one-time
        // reminders too.
        service->ResetDailyNotification();
    } else {
        engine::Log::warning("## AlarmController ## There is no instance");
    }
    UpdateAlarmStatusToSettings();
}

void AlarmController::CancelNotification() {
    UtilNotification* service = notiInstance ? notiInstance.get() : UtilNotification::Instance();
    if (!service) {
        engine::Log::warning("## AlarmController ## There is no instance");
        return;
    }
    service->CancelAllNotifications();
}

// Position 1 is the top of the list and 0 the bottom: hour 3 of 12 gives 1 - 3/12 = 0.75. `count`
// must be above zero and match the number of options. Without a list there is nothing to scroll.
void AlarmController::scrollListTo(engine::ui::Dropdown* dropdown, int count) {
    if (!dropdown) return;
    engine::Node* list = dropdown->list();
    if (!list) return;
    auto* scroll = list->getComponent<engine::ui::ScrollRect>();
    if (!scroll) return;
    scroll->setVerticalNormalizedPosition(1.0f - static_cast<float>(dropdown->value()) / static_cast<float>(count));
}

void AlarmController::OnDropdownHourPointerClick() { scrollListTo(timeHour.get(), 12); }

void AlarmController::OnDropdownMinPointerClick() { scrollListTo(timeMinute.get(), 60); }

void AlarmController::UpdateAlarmStatusToSettings() {
    if (modalController && modalController->modal) modalController->OnHide(*modalController->modal);
    if (!alarmToggle) return;
    // A switch that is already on is left alone, so confirming a changed time does not flip it.
    if (auto* toggle = alarmToggle->getComponent<ToggleController>(); toggle && !toggle->IsOn()) toggle->Toggle(true);
    if (!alarmTime) return;
    alarmTime->setText(TimeLabel(chosen(timeAMPM), chosen(timeHour), chosen(timeMinute)));
}
