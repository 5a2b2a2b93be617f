/*
 * Keeps one process-wide source pointer in a function-local static. Every Live* function asks that
 * source first and falls back to the INI file or the start-up rates when none is registered.
 * SetLiveSettings(nullptr) clears the pointer.
 */
#include "ledger/core/uLiveSettings.h"

#include "ledger/core/uContext.h"

namespace {

LiveSettingsSource *&source()
{
    static LiveSettingsSource *current = nullptr;
    return current;
}

} // namespace

LiveSettingsSource *LiveSettings()
{
    return source();
}

void SetLiveSettings(LiveSettingsSource *s)
{
    source() = s;
}

QColor LiveGridColor(GridColor color)
{
    return source() ? source()->GridColorValue(color) : ReadGridQColor(color);
}

std::optional<int> LiveRulesDate()
{
    return source() ? std::optional<int>(source()->RulesDateIndex()) : std::nullopt;
}

std::optional<int> LiveRulesDPH()
{
    return source() ? std::optional<int>(source()->RulesDPHIndex()) : std::nullopt;
}

std::optional<int> LiveRulesFaktura()
{
    return source() ? std::optional<int>(source()->RulesFakturaIndex()) : std::nullopt;
}

int LiveVatRate(int which)
{
    if (source())
        return source()->VatRateValue(which);
    return which == 0 ? VatRateZero : which == 1 ? VatRateReduced : VatRateStandard;
}

QDate NewRecordDate()
{
    // Without a source, nullopt does not equal 1, so new records start today.
    return LiveRulesDate() == 1 ? LastEntryDate : QDate::currentDate();
}

bool VatComputedAutomatically()
{
    // Without a source, nullopt does not equal 0, so this returns false.
    return LiveRulesDPH() == 0;
}
