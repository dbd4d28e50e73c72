// French typography in the texts of our own: the window's texts that the
// program adds beyond the quoted ones it has always shown, and the help page.
// The quoted texts keep their historic spelling and spacing, and are listed
// here so that a new text of ours is checked by default.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <iterator>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "HelpPage.h"
#include "forms/FrenchNumbers.h"

namespace ventrolis {
namespace {

// The texts the users have always read, exactly as the headers spell them
// (C escapes kept); they are shown as they stand.
const std::set<std::string> QuotedTexts{
    "&Copier dans le presse-papier",
    "A Propos...",
    "Adresse de broadcast :",
    "Adresse du sous-réseau :",
    "Atteindre le site Web...",
    "Classe IP :",
    "Entrer l'adresse IP :",
    "Entrer le masque de sous-réseau :",
    "Entrer le nombre de machines requises par sous-réseaux :",
    "Entrer le nombre de sous-réseaux requis :",
    "Fichier manquant: ne peut ouvrir \\\"",
    "Forcer la classe :",
    "Machines par sous-réseau :",
    "Machines par sous-réseaux :",
    "Masque de sous-réseau :",
    "Masque en notation décimale :",
    "Masque en notation nombre de bits:",
    "Nombre de sous-réseaux :",
    "Notation Binaire :",
    "Notation décimale :",
    "Notation hexadécimale :",
    "Numéro de machine dans ce sous-réseau :",
    "Ou sélectionner le Supernet :",
    "Ou sélectionner un Supernet :",
    "r: réseau, s: sous-réseau, m: numéro de machine",
};

const std::string NoBreakSpace = help::NoBreakSpace;
const std::string NarrowNoBreakSpace = help::NarrowNoBreakSpace;

bool EndsWith(const std::string& text, std::size_t at, const std::string& what) {
  return at >= what.size() && text.compare(at - what.size(), what.size(), what) == 0;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Punctuation followed by a blank or the end of the text is a sign, not part
// of an address, a time or a web address.
bool EndsAWord(const std::string& text, std::size_t after) {
  return after >= text.size() || text[after] == ' ' || text[after] == '\n' || text.compare(after, 2, "\\r") == 0;
}

// What a French reader would correct in a text of ours, one entry per kind
// of fault.
std::set<std::string> FaultsOf(const std::string& text) {
  std::set<std::string> faults;
  const std::string guillemetOpen = "«", guillemetClose = "»";
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == ':' && EndsAWord(text, i + 1) && !EndsWith(text, i, NoBreakSpace))
      faults.insert("« : » without a no-break space before it");
    if ((c == ';' || c == '?' || c == '!') && EndsAWord(text, i + 1) && !EndsWith(text, i, NarrowNoBreakSpace))
      faults.insert("« ; ? ! » without a narrow no-break space before it");
    if (text.compare(i, guillemetOpen.size(), guillemetOpen) == 0 &&
        text.compare(i + guillemetOpen.size(), NoBreakSpace.size(), NoBreakSpace) != 0)
      faults.insert("« « » without a no-break space after it");
    if (text.compare(i, guillemetClose.size(), guillemetClose) == 0 && !EndsWith(text, i, NoBreakSpace))
      faults.insert("« » » without a no-break space before it");
    if (c == '"') faults.insert("straight double quote");
    if (IsDigit(c) && (i == 0 || (!IsDigit(text[i - 1]) && text[i - 1] != '.' && text[i - 1] != '/'))) {
      std::size_t end = i;
      while (end < text.size() && IsDigit(text[end])) ++end;
      const bool partOfAnAddress =
          end < text.size() && text[end] == '.' && end + 1 < text.size() && IsDigit(text[end + 1]);
      if (end - i >= 5 && !partOfAnAddress) faults.insert("number of five digits or more without its groups");
      if (end + 4 <= text.size() && text[end] == ' ' && IsDigit(text[end + 1]) && IsDigit(text[end + 2]) &&
          IsDigit(text[end + 3]) && (end + 4 == text.size() || !IsDigit(text[end + 4])) && end - i <= 3)
        faults.insert("digit groups joined by a breaking space");
    }
  }
  if (std::regex_search(text, std::regex("RFC[ \\n][0-9]")))
    faults.insert("« RFC » and its number without a no-break space between them");
  if (text.find(" - ") != std::string::npos) faults.insert("hyphen where a dash belongs");
  if (text.find("...") != std::string::npos) faults.insert("three full stops where an ellipsis belongs");
  for (std::size_t at = text.find("presse-papier"); at != std::string::npos; at = text.find("presse-papier", at + 1))
    if (at + 13 >= text.size() || text[at + 13] != 's') faults.insert("« presse-papier » for « presse-papiers »");
  return faults;
}

// The words a networking teacher would correct in a text of ours, one entry
// per word.
std::set<std::string> WordingFaultsOf(const std::string& text) {
  static const std::pair<std::regex, const char*> wrong[] = {
      {std::regex("code retour|code de sortie|statut", std::regex::icase), "« code de retour » is the word"},
      {std::regex("boucle locale", std::regex::icase), "« bouclage », not « boucle locale »"},
      {std::regex("\\b(fausse|faux)\\b", std::regex::icase), "« incorrect », not « faux »"},
      {std::regex("’"), "the typographic apostrophe where our texts write '"},
      {std::regex("masques? inversés?", std::regex::icase), "« masque inverse », not « masque inversé »"},
  };
  std::set<std::string> faults;
  for (const auto& [pattern, fault] : wrong)
    if (std::regex_search(text, pattern)) faults.insert(fault);
  return faults;
}

// The two spaces the headers write as escapes, decoded; the other escapes
// stay as written.
std::string WithSpacesDecoded(std::string literal) {
  for (const auto& [escape, space] : {std::pair{"\\u00A0", NoBreakSpace}, std::pair{"\\u202F", NarrowNoBreakSpace}})
    for (std::size_t at = literal.find(escape); at != std::string::npos; at = literal.find(escape, at))
      literal.replace(at, 6, space);
  return literal;
}

// The string literals of a C++ source in their order, as written but for the
// spaces; comments, include lines and character literals skipped, and a
// quote between two digits read as the digits' separator.
std::vector<std::string> LiteralsOf(const std::string& path) {
  const std::string source = help::ReadFile(path);
  std::vector<std::string> literals;
  const auto isWordCharacter = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; };
  for (std::size_t i = 0; i < source.size(); ++i) {
    if (source.compare(i, 2, "//") == 0 || source.compare(i, 8, "#include") == 0) {
      i = source.find('\n', i);
    } else if (source.compare(i, 2, "/*") == 0) {
      i = source.find("*/", i) + 1;
    } else if (source[i] == '"' || (source[i] == '\'' && (i == 0 || !isWordCharacter(source[i - 1])))) {
      std::size_t end = i + 1;
      while (end < source.size() && source[end] != source[i]) end += source[end] == '\\' ? 2 : 1;
      if (source[i] == '"') literals.push_back(WithSpacesDecoded(source.substr(i + 1, end - i - 1)));
      i = end;
    }
    if (i == std::string::npos) break;
  }
  return literals;
}

// A text a reader reads, not a name, a pattern or a table of digits: letters
// with a letter outside ASCII, two words apart, or one word capitalised
// ("Erreur").
bool IsFrenchText(const std::string& literal) {
  static const std::regex words("[A-Za-z] +[A-Za-z(]|^[A-Z][a-z]+$");
  const auto has = [&literal](auto predicate) { return std::any_of(literal.begin(), literal.end(), predicate); };
  const bool letters = has([](char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; });
  const bool beyondAscii = has([](char c) { return static_cast<unsigned char>(c) >= 0x80; });
  return letters && (beyondAscii || std::regex_search(literal, words));
}

namespace fs = std::filesystem;

// The C++ sources under src/ whose folder is, or is not, one of the given
// ones, that hold a text of French; each named from the repository's root.
std::vector<std::string> SourcesWithFrenchTexts(const std::set<std::string>& folders, bool inFolders) {
  const fs::path root(VENTROLIS_SOURCE_DIR);
  std::vector<std::string> files;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root / "src")) {
    const fs::path relative = fs::relative(entry.path(), root);
    const std::string extension = relative.extension().string();
    if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp")) continue;
    if (folders.contains(std::next(relative.begin())->string()) != inFolders) continue;
    const std::vector<std::string> literals = LiteralsOf(entry.path().string());
    if (std::any_of(literals.begin(), literals.end(), IsFrenchText)) files.push_back(relative.string());
  }
  std::sort(files.begin(), files.end());
  return files;
}

// The folders whose texts are written with plain spaces: the core's, which a
// terminal shows as they are and a window through FrenchText, the command
// line's, and the window program's entry, which writes to a terminal before
// any window opens.
const std::set<std::string> PlainSpaceFolders{"address", "cli", "app"};

// Every source of the windows' layers that holds a text of French: the
// *Texts.h headers and whichever other file writes one.
const std::vector<std::string>& WindowTextFiles() {
  static const std::vector<std::string> files = SourcesWithFrenchTexts(PlainSpaceFolders, false);
  return files;
}

std::vector<std::string> TextHeaders() {
  std::vector<std::string> headers;
  std::copy_if(WindowTextFiles().begin(), WindowTextFiles().end(), std::back_inserter(headers),
               [](const std::string& file) { return file.ends_with("Texts.h"); });
  return headers;
}

// The French texts of a window source: every literal of a *Texts.h header, the
// texts of French of another file.
std::vector<std::string> WindowTextsOf(const std::string& file) {
  std::vector<std::string> texts = LiteralsOf(std::string(VENTROLIS_SOURCE_DIR) + "/" + file);
  if (!file.ends_with("Texts.h")) std::erase_if(texts, [](const std::string& text) { return !IsFrenchText(text); });
  return texts;
}

// A table's header, whose columns a ';' joins with no space, as its columns;
// any other text whole.
std::vector<std::string> ColumnsOf(const std::string& text) {
  if (text.find(';') == std::string::npos || text.find(" ;") != std::string::npos) return {text};
  std::vector<std::string> columns;
  std::istringstream fields(text);
  for (std::string field; std::getline(fields, field, ';');) columns.push_back(field);
  return columns;
}

// The translations of the catalogues of Qt's own texts that Qt's French lacks.
std::vector<std::string> CatalogueTexts() {
  std::vector<std::string> texts;
  const std::regex translation("<translation>([^<]*)</translation>");
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(fs::path(VENTROLIS_SOURCE_DIR) / "src")) {
    if (entry.path().extension() != ".ts") continue;
    const std::string catalogue = help::ReadFile(entry.path().string());
    for (auto it = std::sregex_iterator(catalogue.begin(), catalogue.end(), translation); it != std::sregex_iterator();
         ++it)
      texts.push_back((*it)[1]);
  }
  return texts;
}

TEST(Typography, FindsEachFaultOnce) {
  const std::pair<std::string, std::string> cases[] = {
      {"Adresse IP à rechercher :", "« : » without a no-break space before it"},
      {"trop petit ; le plus petit", "« ; ? ! » without a narrow no-break space before it"},
      {"Vraiment" + NoBreakSpace + "?", "« ; ? ! » without a narrow no-break space before it"},
      {"« abc" + NoBreakSpace + "»", "« « » without a no-break space after it"},
      {"«" + NoBreakSpace + "abc »", "« » » without a no-break space before it"},
      {"ne peut ouvrir \\\"x\\\"", "straight double quote"},
      {"8388608 lignes", "number of five digits or more without its groups"},
      {"8 388 608 lignes", "digit groups joined by a breaking space"},
      {"Version 1.0.0 - Linux", "hyphen where a dash belongs"},
      {"Exporter la liste...", "three full stops where an ellipsis belongs"},
      {"dans le presse-papier.", "« presse-papier » for « presse-papiers »"},
      {"liaison point à point, RFC 3021", "« RFC » and its number without a no-break space between them"},
      {"décrit par la RFC\n4632", "« RFC » and its number without a no-break space between them"},
  };
  for (const auto& [text, fault] : cases) EXPECT_EQ(FaultsOf(text), std::set<std::string>{fault}) << text;

  const std::string right[] = {
      "Adresse IP à rechercher" + NoBreakSpace + ":",
      "trop petit" + NarrowNoBreakSpace + "; le plus petit",
      "«" + NoBreakSpace + "abc" + NoBreakSpace + "»" + NoBreakSpace + ": ",
      "8" + NarrowNoBreakSpace + "388" + NarrowNoBreakSpace +
          "608 lignes, 4094 machines, 192.168.10.10, /20 192.168.0.0",
      "Version 1.0.0 – Linux",
      "https://ventrolis.org/, 10:30",
      "le presse-papiers",
      "RFC" + NoBreakSpace + "3021",
  };
  for (const std::string& text : right) EXPECT_EQ(FaultsOf(text), std::set<std::string>{}) << text;
}

TEST(Typography, TellsTextsFromNamesAndPatterns) {
  for (const char* text : {"Erreur", "Réseau", "Adresse IP :", "Lister les sous-réseaux", "\u00A0octets"})
    EXPECT_TRUE(IsFrenchText(text)) << text;
  for (const char* name : {"FormList", "LV", "plan/ordre-saisi", "0123456789abcdef", ":/ventrolis/logo.jpg", "« ",
                           " :(?!:)", "\\*\\.(\\w+)", ".csv", "OK"})
    EXPECT_FALSE(IsFrenchText(name)) << name;
}

// Every text a window shows of its own, wherever its source keeps it, and the
// texts of our catalogue of Qt's.
TEST(Typography, WindowTextsFollowFrenchTypography) {
  ASSERT_FALSE(TextHeaders().empty());
  for (const std::string& file : WindowTextFiles())
    for (const std::string& text : WindowTextsOf(file)) {
      if (QuotedTexts.contains(text)) continue;
      for (const std::string& fault : FaultsOf(text)) ADD_FAILURE() << fault << " in " << file << ": \"" << text << '"';
      for (const std::string& fault : WordingFaultsOf(text))
        ADD_FAILURE() << fault << " in " << file << ": \"" << text << '"';
    }
  const std::vector<std::string> catalogue = CatalogueTexts();
  ASSERT_FALSE(catalogue.empty());
  for (const std::string& text : catalogue)
    for (const std::string& fault : FaultsOf(text)) ADD_FAILURE() << fault << " in the catalogue: " << text;
}

// The core's texts, written for the command line with plain spaces, reach a
// window through FrenchText only: set by it, each follows French typography,
// so that no text of the core needs a rule of its own in a window.
// The columns of a table's header are read one by one.
TEST(Typography, CoreTextsSetByFrenchTextFollowFrenchTypography) {
  const std::vector<std::string> files = SourcesWithFrenchTexts({"address"}, true);
  ASSERT_FALSE(files.empty());
  for (const std::string& file : files)
    for (const std::string& literal : LiteralsOf(std::string(VENTROLIS_SOURCE_DIR) + "/" + file)) {
      if (!IsFrenchText(literal)) continue;
      for (const std::string& text : ColumnsOf(literal)) {
        for (const std::string& fault : FaultsOf(FrenchText(text).toStdString()))
          ADD_FAILURE() << fault << " in " << file << ": \"" << literal << '"';
        for (const std::string& fault : WordingFaultsOf(text))
          ADD_FAILURE() << fault << " in " << file << ": \"" << literal << '"';
      }
    }
}

// Every exempted text is still one of the windows' and still needs its
// exemption: a text that went away must not leave a hole through which a new
// one passes unchecked.
TEST(Typography, ExemptsOnlyTextsTheWindowsHold) {
  std::set<std::string> texts;
  for (const std::string& file : WindowTextFiles())
    for (const std::string& text : WindowTextsOf(file)) texts.insert(text);
  for (const std::string& quoted : QuotedTexts) {
    EXPECT_TRUE(texts.contains(quoted)) << quoted;
    EXPECT_FALSE(FaultsOf(quoted).empty()) << "needs no exemption: " << quoted;
  }
}

// The texts built around a count write it with FrenchNumber; QString::number
// only where a quoted text asks for the plain decimal digits.
TEST(Typography, CountsOfOursAreGrouped) {
  const std::set<std::string> plainDigits{"MaximumHint", "MinimumHint", "TooManyToSelect", "TooManyToCopy"};
  const std::regex function("inline QString (\\w+)\\([^)]*\\) \\{([^}]*)\\}");
  std::set<std::string> checked;
  for (const std::string& header : TextHeaders()) {
    const std::string source = help::ReadFile(std::string(VENTROLIS_SOURCE_DIR) + "/" + header);
    for (auto it = std::sregex_iterator(source.begin(), source.end(), function); it != std::sregex_iterator(); ++it) {
      const std::string name = (*it)[1];
      if ((*it)[2].str().find("QString::number") == std::string::npos) continue;
      checked.insert(name);
      EXPECT_TRUE(plainDigits.contains(name)) << name << " writes a count without FrenchNumber";
    }
  }
  EXPECT_EQ(checked, plainDigits);
}

// The page read paragraph by paragraph, so that a fault is shown with its
// place; a line break of the source is a breaking space like any other.
TEST(Typography, HelpPageFollowsFrenchTypography) {
  const std::string page = help::ReadFile(VENTROLIS_HELP_PAGE);
  const std::string prose = help::ProseOf(page);
  ASSERT_GT(prose.size(), 10000u);
  std::istringstream paragraphs(prose);
  for (std::string paragraph; std::getline(paragraphs, paragraph);)
    for (const std::string& fault : FaultsOf(paragraph)) ADD_FAILURE() << fault << " in: " << paragraph;
  std::istringstream lines(help::TextOf(page));
  for (std::string line; std::getline(lines, line);)
    for (const std::string& fault : WordingFaultsOf(line)) ADD_FAILURE() << fault << " in: " << line;
}

// A quotation that ends with its own full stop (or ? !) ends the sentence
// that quotes it too; the spaces around « » as HTML, text or roff set them.
// A caption's « ... » names a dialog to come and ends no sentence.
bool EndsItsSentenceTwice(const std::string& text) {
  return std::regex_search(text, std::regex("([^.]\\.|!|\\?)(\u00A0| |\\\\[~ ])?»(\u00A0| |\\\\[~ ])?\\."));
}

TEST(Typography, FindsASentenceEndedTwice) {
  EXPECT_TRUE(EndsItsSentenceTwice("«" + NoBreakSpace + "140 libres en 3 blocs." + NoBreakSpace + "». Le menu"));
  EXPECT_TRUE(EndsItsSentenceTwice("«\\~Remplacer\\~?\\~». Oui"));
  EXPECT_TRUE(EndsItsSentenceTwice("«\\ Remplacer\\ ?\\ ». Oui"));
  EXPECT_FALSE(EndsItsSentenceTwice("«" + NoBreakSpace + "140 libres en 3 blocs." + NoBreakSpace + "» Le menu"));
  EXPECT_FALSE(EndsItsSentenceTwice("«" + NoBreakSpace + "Planifier" + NoBreakSpace + "». Le menu"));
  EXPECT_FALSE(EndsItsSentenceTwice("l'onglet «" + NoBreakSpace + "A Propos..." + NoBreakSpace + "»."));
}

// The program's texts the page quotes are set as the windows set them: the
// texts of ours and the core's the French way, the historic ones as they
// always stood. The command line's answers, which write no no-break space,
// are quoted as code.
TEST(Typography, HelpPageQuotesTheWindowsTexts) {
  const std::string page = help::ReadFile(VENTROLIS_HELP_PAGE);
  std::string joined = page;
  std::replace(joined.begin(), joined.end(), '\n', ' ');
  std::istringstream paragraphs(help::TextOf(joined));
  for (std::string paragraph; std::getline(paragraphs, paragraph);)
    EXPECT_FALSE(EndsItsSentenceTwice(paragraph)) << paragraph;
  const std::regex quoted("<span class=\"ui\">([\\s\\S]*?)</span>");
  std::set<std::string> historic;
  for (const std::string& text : QuotedTexts) historic.insert(std::regex_replace(text, std::regex("&"), ""));
  int count = 0;
  for (auto it = std::sregex_iterator(page.begin(), page.end(), quoted); it != std::sregex_iterator(); ++it, ++count) {
    const std::string text = std::regex_replace(help::TextOf((*it)[1]), std::regex("\n"), " ");
    if (historic.contains(text)) continue;
    for (const std::string& fault : FaultsOf(text)) ADD_FAILURE() << fault << " in: " << text;
  }
  EXPECT_GT(count, 50);
}

// The sentences of a manual page's source outside its unfilled examples (the
// program's own output, which no line break touches), comments left out.
std::vector<std::string> FilledLinesOf(const std::string& roff) {
  std::vector<std::string> lines;
  std::istringstream source(roff);
  bool filled = true;
  for (std::string line; std::getline(source, line);) {
    if (line.starts_with(".nf") || line.starts_with(".fi"))
      filled = line.starts_with(".fi");
    else if (filled && !line.starts_with(".\\\""))
      lines.push_back(line);
  }
  return lines;
}

// What groff would set wrong in a line of filled text: a sign that needs a
// space before it after a breakable one (the source writes "\ ", which groff
// neither breaks nor stretches), or at the start of a source line, which
// groff joins to the previous one with a breakable space; the same inside
// « »; and "\~", which groff does not break but stretches to the margin.
std::set<std::string> RoffFaultsOf(const std::string& line) {
  std::set<std::string> faults;
  if (std::regex_search(line, std::regex("^(:|;|!|\\?|»)")))
    faults.insert("a line starting with a sign that needs \\  before it");
  if (std::regex_search(line, std::regex("(^|[^\\\\]) (:|;|!|\\?|»)|« ")))
    faults.insert("a breakable space before « : ; ! ? » or inside « »");
  if (std::regex_search(line, std::regex("RFC[ \\n][0-9]|RFC$")))
    faults.insert("« RFC » and its number without \\  between them");
  if (line.find("\\~") != std::string::npos) faults.insert("a stretched \\~ where \\  belongs");
  return faults;
}

TEST(Typography, FindsEachFaultOfTheManualPageOnce) {
  const std::pair<std::string, std::string> cases[] = {
      {": les adresses", "a line starting with a sign that needs \\  before it"},
      {"la version : \\fBVentrolis", "a breakable space before « : ; ! ? » or inside « »"},
      {"\\fB« ventrolis\\ \\-\\-help\\ »\\fR", "a breakable space before « : ; ! ? » or inside « »"},
      {"point à point, RFC 3021", "« RFC » and its number without \\  between them"},
      {"la version\\~: \\fBVentrolis", "a stretched \\~ where \\  belongs"},
  };
  for (const auto& [line, fault] : cases) EXPECT_EQ(RoffFaultsOf(line), std::set<std::string>{fault}) << line;
  for (const std::string line : {"la version\\ : \\fBVentrolis\\fR\\ ; et «\\ \\fBAide\\fR\\ »", "RFC\\ 3021, 10:30"})
    EXPECT_EQ(RoffFaultsOf(line), std::set<std::string>{}) << line;
}

TEST(Typography, ManualPageFollowsFrenchTypography) {
  const std::vector<std::string> lines =
      FilledLinesOf(help::ReadFile(std::string(VENTROLIS_SOURCE_DIR) + "/packaging/ventrolis.1.in"));
  ASSERT_GT(lines.size(), 50u);
  for (const std::string& line : lines) {
    for (const std::string& fault : RoffFaultsOf(line)) ADD_FAILURE() << fault << " in: " << line;
    EXPECT_FALSE(EndsItsSentenceTwice(line)) << line;
    for (const std::string& fault : WordingFaultsOf(line)) ADD_FAILURE() << fault << " in: " << line;
  }
}

// The French texts a software centre or a menu shows: the metainfo's
// elements in French and the desktop entry's French name and comment.
std::vector<std::string> FrenchPackagingTexts() {
  std::vector<std::string> texts;
  const std::string metainfo =
      help::ReadFile(std::string(VENTROLIS_SOURCE_DIR) + "/packaging/org.ventrolis.Ventrolis.metainfo.xml");
  const std::regex element("<(\\w+) xml:lang=\"fr\">([^<]*)</\\1>");
  for (auto it = std::sregex_iterator(metainfo.begin(), metainfo.end(), element); it != std::sregex_iterator(); ++it)
    texts.push_back((*it)[2]);
  const std::string desktop =
      help::ReadFile(std::string(VENTROLIS_SOURCE_DIR) + "/packaging/org.ventrolis.Ventrolis.desktop.in");
  const std::regex entry("(GenericName|Comment)\\[fr\\]=([^\\n]*)");
  for (auto it = std::sregex_iterator(desktop.begin(), desktop.end(), entry); it != std::sregex_iterator(); ++it)
    texts.push_back((*it)[2]);
  return texts;
}

TEST(Typography, FrenchPackagingFollowsFrenchTypography) {
  const std::vector<std::string> texts = FrenchPackagingTexts();
  ASSERT_GT(texts.size(), 10u);
  for (const std::string& text : texts)
    for (const std::string& fault : FaultsOf(text)) ADD_FAILURE() << fault << " in: " << text;
}

// The usage `--help` prints and the entries a software centre or a menu
// shows say things with the same words.
TEST(Typography, UsageAndPackagingUseTheSameWords) {
  for (const char* file : {"src/cli/Help.h", "packaging/org.ventrolis.Ventrolis.desktop.in",
                           "packaging/org.ventrolis.Ventrolis.metainfo.xml"}) {
    std::istringstream lines(help::ReadFile(std::string(VENTROLIS_SOURCE_DIR) + "/" + file));
    for (std::string line; std::getline(lines, line);)
      for (const std::string& fault : WordingFaultsOf(line)) ADD_FAILURE() << fault << " in " << file << ": " << line;
  }
}

TEST(Typography, FindsEachWordingFaultOnce) {
  const std::pair<std::string, std::string> cases[] = {
      {"Statut de sortie : 0", "« code de retour » is the word"},
      {"Le code retour vaut 1", "« code de retour » is the word"},
      {"127 (boucle locale)", "« bouclage », not « boucle locale »"},
      {"une valeur est fausse", "« incorrect », not « faux »"},
      {"L’adresse", "the typographic apostrophe where our texts write '"},
      {"adresse OU masque inversé", "« masque inverse », not « masque inversé »"},
  };
  for (const auto& [text, fault] : cases) EXPECT_EQ(WordingFaultsOf(text), std::set<std::string>{fault}) << text;
  EXPECT_EQ(
      WordingFaultsOf("Code de retour : 0 ; bouclage (RFC 1122) ; une valeur incorrecte ; L'adresse ; faussement ; "
                      "le masque inverse ; le bit U/L inversé"),
      std::set<std::string>{});
}

}  // namespace
}  // namespace ventrolis
