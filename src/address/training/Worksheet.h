// A series as a teacher hands it out: a worksheet page (the statements with
// room to answer, then from a new page the key with each solution) and the
// learner's marks as CSV.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "address/training/Exercise.h"
#include "address/training/StepWriters.h"

namespace ventrolis::training {

// The whole HTML page, titled « Série 4821 — Ventrolis », with the series'
// level and conventions and the date given; every French text set by set.
std::string WorksheetHtml(const SeriesSpec& spec, const std::vector<Exercise>& series, std::string_view date,
                          const TextSetter& set = {});

inline constexpr std::string_view MarksCsvColumns = "Exercice;Type;Champ;Réponse donnée;Juste;Erreur;Réponse attendue";

// A line a field, each exercise marked from its answers (one text a field,
// missing ones unanswered), then the series' score; LF line ends.
std::string MarksCsv(const std::vector<Exercise>& series, const std::vector<std::vector<std::string>>& answers);

}  // namespace ventrolis::training
