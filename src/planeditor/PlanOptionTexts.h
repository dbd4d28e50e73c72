// The captions of the plan's options, which the Plan tab and the editor's
// allocation both show: one text each, so that the two never drift apart.
#pragma once

#include <QString>

namespace ventrolis::Texts::PlanOptionCaptions {

inline const QString InputOrderCheck = QStringLiteral("Dans l'ordre saisi");
inline const QString MarginCheck = QStringLiteral("Marge de croissance");
inline const QString PercentSuffix = QStringLiteral("\u202F%");
inline const QString Links31Check = QStringLiteral("Liaisons en /31 (RFC\u00A03021)");
inline const QString NibblesCheck = QStringLiteral("Aligner sur les quartets");

}  // namespace ventrolis::Texts::PlanOptionCaptions
