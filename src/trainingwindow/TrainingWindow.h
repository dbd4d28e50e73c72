// The training window: a series of exercises made from the settings, one
// exercise at a time, answered field by field, marked with the known mistakes
// named, its solution shown step by step, and the series exported as a
// worksheet or its marks as CSV.
#pragma once

#include <QLabel>
#include <QTextBrowser>
#include <QWidget>
#include <memory>
#include <optional>
#include <vector>

#include "address/training/Exercise.h"
#include "address/training/Marking.h"
#include "forms/Controls.h"

class QGroupBox;

namespace ventrolis {

class TExercisePanel;
class TSeriesSettings;

class TTrainingWindow : public QWidget {
  Q_OBJECT
 public:
  explicit TTrainingWindow(QWidget* parent = nullptr);
  ~TTrainingWindow() override;

  // Brings the window forward, beside its opener the first time, with a
  // series made from the settings if it has none yet.
  void ShowWindow();

  // « Nouvelle série »: a series from the settings, at its first exercise.
  void NewSeries();
  // « Corriger »: each field of the exercise marked.
  void CheckAnswers();
  void ShowSolution();
  // « Réessayer »: the same exercise, its answers and marks gone.
  void Retry();
  // « Exercice suivant », the answers of this one kept.
  void NextExercise();
  void ExportSheet();
  void ExportMarks();

  // What the window holds, for what watches it.
  const training::SeriesSpec& Spec() const { return spec_; }
  const std::vector<training::Exercise>& Series() const { return series_; }
  std::size_t Current() const { return current_; }
  TExercisePanel* Panel() const { return panel_; }
  TSeriesSettings* Settings() const { return settings_.get(); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // What the window's handlers are bound to; see forms/Handlers.h.
  QObject handlerContext_;
  void Build();
  void Connect();
  void ShowExercise(std::size_t index);
  void KeepAnswers();
  void ShowScore();
  QString SeedText() const;

  QGroupBox* GBSeries;
  std::unique_ptr<TSeriesSettings> settings_;
  TExercisePanel* panel_;
  TButton *BCheck, *BSolution, *BRetry, *BNext, *BExportSheet, *BExportMarks, *BClose;
  QLabel* LScore;
  QTextBrowser* Solution;

  training::SeriesSpec spec_;
  std::vector<training::Exercise> series_;
  std::vector<std::vector<std::string>> answers_;
  std::vector<std::optional<training::ExerciseMark>> marks_;
  std::size_t current_ = 0;
  bool shownBefore_ = false;
};

}  // namespace ventrolis
