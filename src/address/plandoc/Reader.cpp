/*
 * Reads a plan from JSON text in one streaming pass and gives either a sorted document or the
 * faults found, by line. The parser pulls bytes through an iterator that publishes its position,
 * and the handler keeps a stack of open containers beside a stack of open blocks. A block's
 * prefix-dependent values wait as text until its object closes, because keys may come in any
 * order. Once the text is read, places, overlaps and VLAN use are judged over the tree in file
 * order, and the blocks are sorted last. A syntax error, a passed limit or a wrong format or
 * version is reported alone.
 */
#include "address/plandoc/Reader.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <iterator>
#include <nlohmann/json.hpp>
#include <numeric>
#include <utility>

#include "address/plandoc/Checks.h"
#include "address/plandoc/Writer.h"
#include "address/text/InputText.h"
#include "address/value/Ip6.h"

namespace ventrolis::plandoc {

namespace {

using Json = nlohmann::json;

// The JSON library reads through this iterator, which leaves where it stands
// in a place the reader sees: each value's line is known as it is read.
class TrackedIterator {
 public:
  using iterator_category = std::forward_iterator_tag;
  using value_type = char;
  using difference_type = std::ptrdiff_t;
  using pointer = const char*;
  using reference = const char&;

  TrackedIterator() = default;
  TrackedIterator(const char* at, const char** cursor) : at_(at), cursor_(cursor) {}
  reference operator*() const { return *at_; }
  // The cursor ends up one past the last byte the parser consumed, and the copies the parser makes
  // share it through the pointer.
  TrackedIterator& operator++() {
    *cursor_ = ++at_;
    return *this;
  }
  TrackedIterator operator++(int) {
    TrackedIterator before = *this;
    ++*this;
    return before;
  }
  bool operator==(const TrackedIterator& other) const { return at_ == other.at_; }

 private:
  const char* at_ = nullptr;
  const char** cursor_ = nullptr;
};

// Lines of a text, counted forward as the reading goes.
class Lines {
 public:
  explicit Lines(std::string_view text) : text_(text), counted_(text.data()) {}
  // The line (from 1) of the byte at p.
  std::size_t At(const char* p) {
    // Newlines between the previous position and this one are added, or taken back when p lies
    // before it, so positions may be asked in any order at the cost of the distance between them.
    // A newline standing at p itself is not counted.
    if (p >= counted_) {
      line_ += static_cast<std::size_t>(std::count(counted_, p, '\n'));
    } else {
      line_ -= static_cast<std::size_t>(std::count(p, counted_, '\n'));
    }
    counted_ = p;
    return line_;
  }
  // The column (from 1, in characters) of the byte at p.
  std::size_t ColumnAt(const char* p) const {
    // Walks back to the start of the line and counts characters, not bytes: an « é » before p
    // takes two bytes in UTF-8 but moves the column by one.
    const char* start = p;
    while (start > text_.data() && start[-1] != '\n') --start;
    return CharacterCount(std::string_view(start, static_cast<std::size_t>(p - start))) + 1;
  }

 private:
  std::string_view text_;
  const char* counted_;
  std::size_t line_ = 1;
};

// The first ShownFaults faults by line, and how many there are.
class FaultList {
 public:
  void Add(Fault fault) {
    // Warnings are listed and counted like the others but leave the list not faulty, so a plan
    // with nothing worse is still given.
    if (!fault.warning) faulty_ = true;
    ++total_;
    const Entry entry{fault.line, total_, std::move(fault)};
    // The heap keeps the greatest line and order on top. Once it is full, a fault that sorts
    // before the top replaces it, so memory stays bounded however many faults a file has.
    if (heap_.size() < ShownFaults) {
      heap_.push_back(std::move(entry));
      std::push_heap(heap_.begin(), heap_.end());
    } else if (entry < heap_.front()) {
      std::pop_heap(heap_.begin(), heap_.end());
      heap_.back() = std::move(entry);
      std::push_heap(heap_.begin(), heap_.end());
    }
  }
  bool Faulty() const { return faulty_; }
  void Finish(ReadOutcome& outcome) {
    // Sorting the heap gives increasing lines, and within a line the order of discovery. What was
    // counted but not kept becomes the number of further faults.
    std::sort_heap(heap_.begin(), heap_.end());
    for (Entry& entry : heap_) outcome.shown.push_back(std::move(entry.fault));
    outcome.more = total_ - outcome.shown.size();
  }

 private:
  struct Entry {
    std::size_t line;
    std::size_t order;
    Fault fault;
    bool operator<(const Entry& other) const { return std::pair(line, order) < std::pair(other.line, other.order); }
  };
  std::vector<Entry> heap_;
  std::size_t total_ = 0;
  bool faulty_ = false;
};

// Where each block stands in the file, for the faults found once all is read.
struct Trace {
  std::size_t line = 0;  // of its prefix, else of its opening brace
  // Where a warning about a VLAN used twice is placed, since that is found after the block is
  // closed.
  std::size_t vlanLine = 0;
  bool sound = false;  // its prefix is a block: its place can be judged
  std::vector<Trace> children;
};

// A range as its texts, held until its block closes: the prefix that tells the address family may
// come later in the file.
struct PendingRange {
  std::vector<std::string> ends;
  std::size_t line = 0;
  Field field = Field::Dhcp;
  // The position in the file's own array. It can differ from the position in ranges, which mixes
  // both range fields and leaves out elements that were not arrays.
  std::size_t index = 0;
  bool typed = true;  // every end a text
};

// A block whose object is still open, with what is needed to judge it on closing.
struct Building {
  Block block;
  Trace trace;
  std::array<std::size_t, 10> lines{};  // of each field's value
  std::optional<std::string> prefix;
  std::optional<std::string> gateway;
  std::vector<PendingRange> ranges;
  unsigned seen = 0;  // one bit a field met
  // Turns false when the gateway or a range has the wrong type or a range lacks its two ends; the
  // checks that read these values are then skipped.
  bool valuesSound = true;
};

// What an open container stands for. Top and Block are objects and track a key; Roots, Children,
// Ranges and Range are arrays and count elements; Skip covers a value passed over with everything
// inside it.
enum class Kind { Top, Roots, Block, Children, Ranges, Range, Skip };

struct Frame {
  explicit Frame(Kind kind, Field field = Field::Dhcp, const char* kept = nullptr)
      : kind(kind), field(field), kept(kept) {}
  Kind kind;
  std::size_t count = 0;  // elements begun, in an array
  std::string key;        // of the value that comes next, in an object
  Field field = Field::Dhcp;
  int depth = 0;               // containers open, while skipping
  const char* kept = nullptr;  // where an unknown key's value starts, kept as its text
};

// One JSON value that is not a container. The text is a view that lasts for the parser's event, so
// whoever keeps it must copy it.
struct Scalar {
  JsonType type;
  std::string_view text;  // a text's value, or a number as written
  std::int64_t integer = 0;
  bool isInteger = false;
  bool boolean = false;
};

// Fields are numbered from 0 to 9. The number indexes the lines of a block and picks its bit in
// seen, so a new field needs this count and the array in Building raised together.
constexpr std::size_t FieldCount = 10;

// What the file lacks or repeats, as JSON writes it.
constexpr std::string_view FormatLine = R"("format": "ventrolis-plan")";
constexpr std::string_view VersionLine = R"("version": 1)";
std::string KeyText(std::string_view key) { return '"' + std::string(key) + '"'; }

// Tells whether the last byte consumed belongs to a number or is the one that ended it.
bool IsNumberByte(char c) { return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E'; }

// The French reason for the JSON library's own: a fault of a token, by its
// wording, or the token the parser expected where it stopped.
std::string SyntaxReason(std::string_view message) {
  struct Wording {
    std::string_view english;
    std::string_view french;
  };
  constexpr std::array<Wording, 9> TokenFaults{{
      {"ill-formed UTF-8", "octet qui n'est pas de l'UTF-8 valide"},
      {"control character", "caractère de contrôle non échappé dans un texte"},
      {"missing closing quote", "texte sans guillemet fermant"},
      {"4 hex digits", "\\u sans quatre chiffres hexadécimaux"},
      {"surrogate", "paire de substitution UTF-16 incomplète"},
      {"after backslash", "échappement inconnu après une barre oblique inverse"},
      {"invalid number", "nombre mal écrit"},
      {"invalid literal", "valeur inconnue (ni texte entre guillemets, ni nombre, ni true, false ou null)"},
      {"invalid BOM", "marque d'ordre des octets incomplète"},
  }};
  // Faults inside a token come first; the tests after them concern tokens that are well formed but
  // out of place.
  for (const Wording& wording : TokenFaults)
    if (message.find(wording.english) != std::string_view::npos) return std::string(wording.french);
  if (message.find("unexpected end of input") != std::string_view::npos)
    return "le texte s'arrête avant la fin du JSON";
  const auto expected = message.find("; expected ");
  // Skips the 11 characters of the marker. The expected token is tested before the context, since
  // a message about a missing key or colon also says "while parsing object".
  const std::string_view what = expected == std::string_view::npos ? "" : message.substr(expected + 11);
  if (what.starts_with("end of input")) return "du texte suit la fin du JSON";
  if (what.starts_with("string literal")) return "une clé entre guillemets est attendue";
  if (what.starts_with("':'")) return "un deux-points est attendu après une clé";
  if (message.find("while parsing array") != std::string_view::npos)
    return "une virgule ou un crochet fermant est attendu";
  if (message.find("while parsing object") != std::string_view::npos)
    return "une virgule ou une accolade fermante est attendue";
  return "une valeur est attendue";
}

std::string NotANetwork(std::string_view text, bool v6Text) {
  std::string reason = QuotedInput(text) + " n'est pas un réseau (adresse/longueur)";
  std::string detail;
  // The detail comes from the parser of the family the text looks like, and is left out when that
  // parser has nothing to object.
  if (v6Text) {
    const auto parsed = ParsePrefix6(text);
    if (!parsed) detail = parsed.Reason();
  } else {
    detail = NotationFault(text);
  }
  if (!detail.empty()) reason += " : " + detail;
  return reason;
}

// Receives the parser's events. frames_ mirrors the open containers and building_ the open blocks,
// with one Building for each Block frame. Returning false stops the parse; faults in values are
// collected and return true, so that one reading reports many of them.
class Handler : public nlohmann::json_sax<Json> {
 public:
  Handler(std::string_view text, const char** cursor) : text_(text), cursor_(cursor), lines_(text) {
    // A nested block takes two frames, its own and its children array's. The eight more cover the
    // top, the roots and the range or skipped frames, so the stack does not have to grow while
    // reading.
    frames_.reserve(2 * MaxDepth + 8);
  }

  // The SAX events.
  bool null() override { return Value({JsonType::Null, "null"}); }
  bool boolean(bool value) override { return Value({JsonType::Boolean, value ? "true" : "false", 0, false, value}); }
  bool number_integer(number_integer_t value) override {
    // The scalar views this local text, which lives until Value returns.
    const std::string text = std::to_string(value);
    return Value({JsonType::Number, text, value, true});
  }
  bool number_unsigned(number_unsigned_t value) override {
    const std::string text = std::to_string(value);
    // Integers without a sign arrive here. One above INT64_MAX is marked as no integer but keeps
    // its digits for the message.
    const bool fits = value <= std::uint64_t{INT64_MAX};
    return Value({JsonType::Number, text, fits ? static_cast<std::int64_t>(value) : INT64_MAX, fits});
  }
  bool number_float(number_float_t, const string_t& text) override { return Value({JsonType::Number, text}); }
  bool string(string_t& value) override { return Value({JsonType::Text, value}); }
  // JSON text has no binary values; the interface requires the override.
  bool binary(binary_t&) override { return true; }
  bool start_object(std::size_t) override { return Open(JsonType::Object); }
  bool start_array(std::size_t) override { return Open(JsonType::Array); }
  bool key(string_t& key) override {
    Frame& frame = frames_.back();
    if (frame.kind == Kind::Skip) return true;
    frame.key = std::move(key);
    // The cursor stands just after the key's closing quote, and the text of an unknown value is
    // later cut from here. Keys inside a skipped value do not move it.
    keyEnd_ = *cursor_;
    return true;
  }
  bool end_object() override { return Close(); }
  bool end_array() override { return Close(); }
  bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& error) override {
    // The position counts the bytes read, so the last one read is at position - 1. The end of
    // input counts as a read too, hence the cap at the size of the text.
    const std::size_t offset = std::min(position > 0 ? position - 1 : 0, text_.size());
    const char* at = text_.data() + offset;
    const bool blank = text_.find_first_not_of(" \t\r\n") == std::string_view::npos;
    syntax_ = Fault{lines_.At(at),
                    lines_.ColumnAt(at),
                    {},
                    "ce n'est pas du JSON valide (" +
                        (blank ? std::string("le fichier est vide") : SyntaxReason(error.what())) + ")"};
    return false;
  }

  ReadOutcome NulByte(std::size_t offset) {
    const char* at = text_.data() + offset;
    ReadOutcome outcome;
    outcome.shown.push_back({lines_.At(at), lines_.ColumnAt(at), {}, "ce n'est pas du JSON valide (octet nul)"});
    return outcome;
  }

  // Must run after the parse. A decisive fault is returned alone; otherwise the places are checked
  // and the document is handed over when nothing but warnings was found.
  ReadOutcome Finish() {
    ReadOutcome outcome;
    if (auto decisive = Decisive()) {
      outcome.shown.push_back(std::move(*decisive));
      return outcome;
    }
    std::string path = "reseaux";
    // The traces pair with the blocks by index and the paths quote positions in the file, so this
    // has to come before SortTree moves anything.
    CheckPlaces(document_.roots, roots_, nullptr, path);
    if (!faults_.Faulty()) {
      SortTree(document_.roots);
      outcome.document = std::move(document_);
    }
    faults_.Finish(outcome);
    return outcome;
  }

 private:
  // A fault that makes every other meaningless: not JSON, a limit passed, not
  // a plan, another version.
  std::optional<Fault> Decisive() {
    // A syntax error and a limit each stop the parse, so at most one of them is set. The format is
    // judged before the version, which means nothing in a file of another kind.
    if (syntax_) return std::move(syntax_);
    if (limit_) return std::move(limit_);
    if (!formatSeen_)
      return Fault{formatLine_, 0, formatKeyMet_ ? "format" : "",
                   "ce n'est pas un plan Ventrolis (il manque " + std::string(FormatLine) + ")"};
    // Compared as text: 1.0 stays "1.0" and is not taken for 1. An empty text means the key was
    // never met.
    if (version_ != std::to_string(FormatVersion)) {
      if (version_.empty()) return Fault{1, 0, {}, "il manque " + std::string(VersionLine)};
      return Fault{
          versionLine_, 0, "version",
          "version " + SafeInput(version_) + " de ce format inconnue (cette version de Ventrolis lit la version 1)"};
    }
    return std::nullopt;
  }

  std::size_t LineOfValue(JsonType type) {
    // The last byte consumed is a text's closing quote or a container's opening bracket. The
    // parser must read past a number to find its end, so for `12,` the cursor is after the comma
    // and one step back returns to the 2. JSON texts hold no raw newline, so the end of a scalar
    // is on the line where it starts.
    const char* last = *cursor_ - 1;
    if (type == JsonType::Number && last > text_.data() && !IsNumberByte(*last)) --last;
    return lines_.At(std::max(last, text_.data()));
  }

  // The path of the value under the key given, in the frames below count.
  std::string PathTo(std::size_t count, std::string_view key) const {
    // Objects add their current key and arrays the index of the element begun, count - 1 because
    // the count is raised when an element starts. With Top at reseaux, one root begun, its key
    // blocs and three children begun, the path is reseaux[0].blocs[2].
    std::string path;
    for (std::size_t i = 0; i < count; ++i) {
      const Frame& frame = frames_[i];
      if (frame.kind == Kind::Top || frame.kind == Kind::Block) {
        if (!path.empty()) path += '.';
        path += frame.key;
      } else if (frame.kind != Kind::Skip) {
        path += '[' + std::to_string(frame.count - 1) + ']';
      }
    }
    if (!key.empty()) {
      if (!path.empty()) path += '.';
      path += key;
    }
    return path;
  }
  std::string CurrentPath() const { return PathTo(frames_.size(), {}); }
  // The path of a field of the block being read, its frame on top.
  std::string FieldOfBlockPath(Field field) const { return PathTo(frames_.size() - 1, FieldKey(field)); }

  void AddFault(std::size_t line, std::string path, std::string reason, bool warning = false) {
    faults_.Add({line, 0, std::move(path), std::move(reason), warning});
  }

  // The reference holds until a block is opened or closed, which changes building_.
  Building& Current() { return building_.back(); }

  // A value begins: counted in its array, then judged by where it stands.
  bool Value(const Scalar& value) {
    // The whole text is a single scalar. The parse stops and Decisive reports the missing format
    // on this line.
    if (frames_.empty()) {
      formatLine_ = LineOfValue(value.type);
      return false;
    }
    Frame& frame = frames_.back();
    if (frame.kind == Kind::Skip) return true;
    // Counted before it is judged, so that a path built for a fault already points at this
    // element.
    if (frame.kind != Kind::Top && frame.kind != Kind::Block) ++frame.count;
    switch (frame.kind) {
      case Kind::Top:
        TopValue(frame.key, value);
        break;
      case Kind::Block:
        BlockValue(frame.key, value);
        break;
      case Kind::Range:
        RangeEnd(value);
        break;
      default:
        AddFault(LineOfValue(value.type), CurrentPath(),
                 TypeFault(frame.kind == Kind::Ranges ? JsonType::Array : JsonType::Object, value.type));
    }
    if (frame.kind == Kind::Top || frame.kind == Kind::Block) frame.key.clear();
    return true;
  }

  bool Open(JsonType type) {
    if (frames_.empty()) {
      if (type != JsonType::Object) {
        formatLine_ = 1;
        return false;
      }
      frames_.emplace_back(Kind::Top);
      return true;
    }
    Frame& frame = frames_.back();
    if (frame.kind == Kind::Skip) {
      // The depth counts containers inside the skipped one, which is itself a level; that is why
      // the limit is met when the depth reaches MaxDepth and not after it.
      if (++frame.depth >= MaxDepth) return Limit("une valeur s'imbrique sur plus de 129 niveaux");
      return true;
    }
    if (frame.kind != Kind::Top && frame.kind != Kind::Block) ++frame.count;
    const std::size_t line = LineOfValue(type);
    const std::string key = frame.key;
    switch (frame.kind) {
      case Kind::Top:
        return OpenInTop(key, type, line);
      case Kind::Block:
        return OpenInBlock(key, type, line);
      case Kind::Roots:
      case Kind::Children:
        if (type == JsonType::Object) return OpenBlock(line);
        break;
      case Kind::Ranges:
        if (type == JsonType::Array) {
          // Pushed together with its frame, so RangeEnd and CloseRange find the open range at the
          // back.
          Current().ranges.push_back({{}, line, frame.field, frame.count - 1});
          frames_.emplace_back(Kind::Range);
          return true;
        }
        break;
      default:
        break;
    }
    const JsonType expected = frame.kind == Kind::Range    ? JsonType::Text
                              : frame.kind == Kind::Ranges ? JsonType::Array
                                                           : JsonType::Object;
    // The wrong type is reported here; the mark keeps CloseRange from adding a fault about the
    // number of ends.
    if (frame.kind == Kind::Range) Current().ranges.back().typed = false;
    AddFault(line, CurrentPath(), TypeFault(expected, type));
    return Skip(nullptr);
  }

  bool Close() {
    Frame& frame = frames_.back();
    if (frame.kind == Kind::Skip) {
      if (frame.depth > 0) {
        --frame.depth;
        return true;
      }
      // The type matters to Keep for numbers alone, so an array may close as an object does.
      EndSkip(JsonType::Object);
      return true;
    }
    const Kind kind = frame.kind;
    // Popped before the block or range is judged, so that the path of its faults ends at its index
    // in the enclosing array.
    frames_.pop_back();
    if (kind == Kind::Block) CloseBlock();
    if (kind == Kind::Range) CloseRange();
    if (!frames_.empty() && (frames_.back().kind == Kind::Top || frames_.back().kind == Kind::Block))
      frames_.back().key.clear();
    return true;
  }

  bool Limit(std::string reason) {
    // Records why the reading stops, at the byte last consumed; Finish then gives this fault
    // alone.
    limit_ = Fault{lines_.At(std::max(*cursor_ - 1, text_.data())), 0, {}, std::move(reason)};
    return false;
  }

  // The value that starts is passed over whole; kept, when from is given, as
  // the text of an unknown key.
  bool Skip(const char* from) {
    frames_.emplace_back(Kind::Skip, Field::Dhcp, from);
    return true;
  }

  void EndSkip(JsonType type) {
    const char* from = frames_.back().kept;
    frames_.pop_back();
    // After the pop, the top frame is the owner of the unknown key and still holds it. The key is
    // cleared once the value is kept.
    if (from) Keep(from, type);
    if (!frames_.empty() && (frames_.back().kind == Kind::Top || frames_.back().kind == Kind::Block))
      frames_.back().key.clear();
  }

  // The value of an unknown key as written, from after its key to its end.
  void Keep(const char* from, JsonType type) {
    const char* end = *cursor_;
    // Drops the byte read past a number, then the colon and blanks before the value. For `"x" :
    // 12,` the text after the key is ` : 12,` and what remains is `12`.
    if (type == JsonType::Number && end > from && !IsNumberByte(end[-1])) --end;
    std::string_view raw(from, static_cast<std::size_t>(end - from));
    raw.remove_prefix(std::min(raw.find_first_not_of(" \t\r\n:"), raw.size()));
    Frame& owner = frames_.back();
    std::vector<Extra>& extras = owner.kind == Kind::Top ? document_.extras : Current().block.extras;
    // Kept in one layout, whatever the file's: the same value read from
    // files laid out differently is the same document.
    std::string kept;
    json::Writer writer(kept, json::Layout::OneLine);
    WriteKeptValue(writer, raw);
    extras.push_back({owner.key, std::move(kept)});
  }

  void Unknown(const Scalar& value) { Keep(keyEnd_, value.type); }

  void TopValue(const std::string& key, const Scalar& value) {
    const std::size_t line = LineOfValue(value.type);
    if (key == "format") {
      formatLine_ = line;
      formatKeyMet_ = true;
      formatSeen_ = value.type == JsonType::Text && value.text == FormatName;
    } else if (key == "version") {
      versionLine_ = line;
      // Kept as text whatever its type, so that Decisive can quote a version it does not know.
      version_ = value.type == JsonType::Text ? QuotedInput(value.text) : std::string(value.text);
    } else if (key == "titre") {
      if (value.type != JsonType::Text) return AddFault(line, "titre", TypeFault(JsonType::Text, value.type));
      if (auto fault = TitleFault(value.text)) return AddFault(line, "titre", std::move(*fault));
      document_.title = value.text;
    } else if (key == "reseaux") {
      AddFault(line, "reseaux", TypeFault(JsonType::Array, value.type));
    } else {
      Unknown(value);
    }
  }

  bool OpenInTop(const std::string& key, JsonType type, std::size_t line) {
    if (key == "reseaux" && type == JsonType::Array) {
      frames_.emplace_back(Kind::Roots);
      return true;
    }
    if (key == "format" || key == "version") {
      if (key == "format") {
        formatLine_ = line;
        formatKeyMet_ = true;
      }
      if (key == "version") {
        versionLine_ = line;
        // A stand for the container in the message: the version is then told as unknown, not as
        // absent.
        version_ = type == JsonType::Array ? "[…]" : "{…}";
      }
      return Skip(nullptr);
    }
    if (key == "reseaux" || key == "titre") {
      AddFault(line, key, TypeFault(key == "titre" ? JsonType::Text : JsonType::Array, type));
      return Skip(nullptr);
    }
    return Skip(keyEnd_);
  }

  bool OpenBlock(std::size_t line) {
    // Limits are tested as a block opens, so the parse ends before storage grows past them.
    // building_ holds the open blocks, and its size is therefore the nesting depth.
    if (++blockCount_ > MaxBlocks) return Limit("le plan a plus de 1 000 000 blocs");
    if (building_.size() + 1 > static_cast<std::size_t>(MaxDepth))
      return Limit("les blocs s'imbriquent sur plus de 129 niveaux");
    frames_.emplace_back(Kind::Block);
    building_.emplace_back();
    Current().trace.line = line;
    return true;
  }

  // Marks a known field as met; a second time is a fault.
  bool FirstTime(Field field, std::size_t line) {
    Building& block = Current();
    // Field number 3 takes bit 8. On a repeat the callers drop the second value, and the first one
    // stays.
    const unsigned bit = 1u << static_cast<unsigned>(field);
    block.lines[static_cast<std::size_t>(field)] = line;
    if ((block.seen & bit) == 0) {
      block.seen |= bit;
      return true;
    }
    AddFault(line, FieldOfBlockPath(field), "la clé " + KeyText(FieldKey(field)) + " est en double");
    return false;
  }

  static std::optional<Field> FieldOfKey(std::string_view key) {
    for (std::size_t i = 0; i < FieldCount; ++i)
      if (FieldKey(static_cast<Field>(i)) == key) return static_cast<Field>(i);
    return std::nullopt;
  }

  static JsonType ExpectedType(Field field) {
    switch (field) {
      case Field::Vlan:
        return JsonType::Number;
      case Field::Fixed:
        return JsonType::Boolean;
      case Field::Dhcp:
      case Field::Reserved:
      case Field::Blocks:
        return JsonType::Array;
      default:
        return JsonType::Text;
    }
  }

  void WrongType(Field field, JsonType type, std::size_t line) {
    AddFault(line, FieldOfBlockPath(field), TypeFault(ExpectedType(field), type));
    // Without a readable gateway or range the checks of the values would judge an incomplete
    // block. A wrong type elsewhere does not prevent them.
    if (field == Field::Gateway || field == Field::Dhcp || field == Field::Reserved) Current().valuesSound = false;
  }

  bool OpenInBlock(const std::string& key, JsonType type, std::size_t line) {
    const auto field = FieldOfKey(key);
    // An unknown value is kept as an extra, from the end of its key; a repeated or mistyped known
    // field is skipped without being kept.
    if (!field) return Skip(keyEnd_);
    if (!FirstTime(*field, line)) return Skip(nullptr);
    if (type == JsonType::Array && (*field == Field::Dhcp || *field == Field::Reserved)) {
      frames_.emplace_back(Kind::Ranges, *field);
      return true;
    }
    if (type == JsonType::Array && *field == Field::Blocks) {
      frames_.emplace_back(Kind::Children);
      return true;
    }
    WrongType(*field, type, line);
    return Skip(nullptr);
  }

  void BlockValue(const std::string& key, const Scalar& value) {
    const auto field = FieldOfKey(key);
    if (!field) return Unknown(value);
    const std::size_t line = LineOfValue(value.type);
    if (!FirstTime(*field, line)) return;
    if (value.type != ExpectedType(*field)) return WrongType(*field, value.type, line);
    Building& building = Current();
    Block& block = building.block;
    std::optional<std::string> fault;
    switch (*field) {
      case Field::Prefix:
        // The prefix and the gateway are copied and read when the block closes: the gateway may
        // come first, and its family is that of the prefix.
        building.prefix = std::string(value.text);
        return;
      case Field::Gateway:
        building.gateway = std::string(value.text);
        return;
      case Field::Name:
        // A value with a fault is reported and not stored, here as for the note and the VLAN.
        fault = NameFault(value.text);
        if (!fault) block.name = value.text;
        break;
      case Field::Note:
        fault = NoteFault(value.text);
        if (!fault) block.note = value.text;
        break;
      case Field::State:
        if (const auto state = StateOfKey(value.text))
          block.state = *state;
        else
          fault = "état inconnu " + QuotedInput(value.text) + " (états : actif, prevu, reserve, obsolete)";
        break;
      case Field::Vlan:
        // A number that is not a 64-bit integer, such as 12.5, goes in as 0 with its text as
        // written for the message.
        fault = VlanFault(value.isInteger ? value.integer : 0, value.text);
        if (!fault) block.vlan = static_cast<int>(value.integer);
        building.trace.vlanLine = line;
        break;
      case Field::Fixed:
        block.fixed = value.boolean;
        break;
      default:
        break;
    }
    if (fault) AddFault(line, FieldOfBlockPath(*field), std::move(*fault));
  }

  void RangeEnd(const Scalar& value) {
    PendingRange& range = Current().ranges.back();
    if (value.type != JsonType::Text) {
      AddFault(LineOfValue(value.type), CurrentPath(), TypeFault(JsonType::Text, value.type));
      range.typed = false;
      return;
    }
    range.ends.emplace_back(value.text);
  }

  void CloseRange() {
    const PendingRange& range = Current().ranges.back();
    if (!range.typed) Current().valuesSound = false;
    // The number of ends is judged when they are all texts. A range of one or three addresses
    // makes the values unsound, so ReadRanges is not reached with it.
    if (range.ends.size() == 2 || !range.typed) return;
    AddFault(range.line, CurrentPath(),
             "une plage est un tableau de deux adresses, la première et la dernière (lu : " +
                 std::to_string(range.ends.size()) + (range.ends.size() < 2 ? " adresse)" : " adresses)"));
    Current().valuesSound = false;
  }

  std::string FieldPath(Field field, std::size_t index) const {
    std::string path = PathTo(frames_.size(), FieldKey(field));
    if (field == Field::Dhcp || field == Field::Reserved) path += '[' + std::to_string(index) + ']';
    return path;
  }

  std::size_t FieldLine(const Building& building, Field field, std::size_t index) const {
    // A range has its own line in the file, which may be far below that of its key.
    if (field == Field::Dhcp || field == Field::Reserved) {
      for (const PendingRange& range : building.ranges)
        if (range.field == field && range.index == index) return range.line;
    }
    return building.lines[static_cast<std::size_t>(field)];
  }

  // The prefix read, then every value that depends on it.
  void ResolveBlock(Building& building) {
    Block& block = building.block;
    const std::size_t prefixLine = building.lines[static_cast<std::size_t>(Field::Prefix)];
    if (!building.prefix) {
      // A prefix of the wrong type has set its bit and was reported then, so the clear bit is what
      // tells a missing key. The test relies on Field::Prefix being number 0.
      if ((building.seen & 1u) == 0) AddFault(building.trace.line, CurrentPath(), "il manque " + KeyText("prefixe"));
      return;
    }
    // From here on, faults about the block's place point at its prefix and not at its opening
    // brace.
    building.trace.line = prefixLine;
    U128 given;
    const auto net = ParseNet(*building.prefix, &given);
    const std::string prefixPath = PathTo(frames_.size(), "prefixe");
    if (!net) return AddFault(prefixLine, prefixPath, NotANetwork(*building.prefix, IsV6Text(*building.prefix)));
    if (auto fault = HostBitsFault(*net, given)) return AddFault(prefixLine, prefixPath, std::move(*fault));
    block.net = *net;
    // Set before the other values are read: a bad gateway does not keep the block from being
    // compared with its parent and siblings.
    building.trace.sound = true;
    if (!building.valuesSound) return;
    if (building.gateway && !ReadGateway(building)) return;
    if (!ReadRanges(building)) return;
    for (ValueFault& fault : CheckValues(block)) {
      // Name, note and VLAN were judged as they were read, in BlockValue.
      if (fault.field == Field::Name || fault.field == Field::Note || fault.field == Field::Vlan) continue;
      AddFault(FieldLine(building, fault.field, fault.index), FieldPath(fault.field, fault.index),
               std::move(fault.reason));
    }
  }

  static bool IsV6Text(std::string_view text) { return text.find(':') != std::string_view::npos; }

  // An address of the other family is outside the block; a text that is no
  // address is told as such.
  std::optional<U128> ReadAddress(const Building& building, const std::string& text, Field field, std::size_t index,
                                  bool& outside) {
    const bool v6 = building.block.net.v6;
    if (auto address = ParseAddressOf(v6, text)) return address;
    // Tells the caller, which words the fault with the block's prefix. An IPv6 gateway in an IPv4
    // block is thus outside the block, not badly written.
    if (ParseAddressOf(!v6, text)) {
      outside = true;
      return std::nullopt;
    }
    std::string detail = v6 ? ParseAddress6(text).Reason() : NotationFault(text);
    AddFault(FieldLine(building, field, index), FieldPath(field, index),
             QuotedInput(text) + " n'est pas une adresse " + (v6 ? "IPv6" : "IPv4") +
                 (detail.empty() ? "" : " : " + detail));
    return std::nullopt;
  }

  bool ReadGateway(Building& building) {
    bool outside = false;
    const auto gateway = ReadAddress(building, *building.gateway, Field::Gateway, 0, outside);
    if (outside) {
      AddFault(
          FieldLine(building, Field::Gateway, 0), FieldPath(Field::Gateway, 0),
          "la passerelle " + SafeInput(*building.gateway) + " n'est pas dans le bloc " + NetText(building.block.net));
    }
    if (!gateway) return false;
    building.block.gateway = gateway;
    return true;
  }

  bool ReadRanges(Building& building) {
    bool sound = true;
    for (const PendingRange& pending : building.ranges) {
      bool outside = false;
      // valuesSound holds here, so there are exactly two ends. Both are read before anything is
      // decided, so that each misspelt end gets its own fault while a range with two foreign ends
      // gets one.
      const auto first = ReadAddress(building, pending.ends[0], pending.field, pending.index, outside);
      const auto last = ReadAddress(building, pending.ends[1], pending.field, pending.index, outside);
      if (outside) {
        AddFault(pending.line, FieldPath(pending.field, pending.index),
                 "la plage " + SafeInput(pending.ends[0]) + "-" + SafeInput(pending.ends[1]) +
                     " n'est pas dans le bloc " + NetText(building.block.net));
      }
      if (!first || !last) {
        // The other ranges are still read, so their faults are found in the same pass.
        sound = false;
        continue;
      }
      auto& list = pending.field == Field::Dhcp ? building.block.dhcp : building.block.reserved;
      list.push_back({*first, *last});
    }
    return sound;
  }

  void CloseBlock() {
    Building& building = Current();
    ResolveBlock(building);
    // Moved out before the pop, after which Current() is the parent. The block and its trace are
    // appended side by side, which keeps the two trees matching index for index.
    Building done = std::move(building);
    building_.pop_back();
    if (building_.empty()) {
      document_.roots.push_back(std::move(done.block));
      roots_.push_back(std::move(done.trace));
    } else {
      Current().block.children.push_back(std::move(done.block));
      Current().trace.children.push_back(std::move(done.trace));
    }
  }

  // Each block within its parent and beside its siblings, in the file's order;
  // a VLAN used twice in a family is told on its second block.
  void CheckPlaces(const std::vector<Block>& blocks, const std::vector<Trace>& traces, const Net* parent,
                   std::string& path) {
    // nets holds the blocks that can be compared and sound their indices in blocks. If block 1 of
    // three has no readable prefix, sound is {0, 2} and an overlap told for entry 1 concerns block
    // 2.
    std::vector<Net> nets;
    std::vector<std::size_t> sound;
    for (std::size_t i = 0; i < blocks.size(); ++i) {
      if (!traces[i].sound) continue;
      if (parent)
        if (auto fault = ParentFault(blocks[i].net, *parent)) {
          AddFault(traces[i].line, BlockPath(path, i) + ".prefixe", std::move(*fault));
          // A block outside its parent is reported for that and left out of the overlap
          // comparison.
          continue;
        }
      nets.push_back(blocks[i].net);
      sound.push_back(i);
    }
    const auto overlaps = Overlaps(nets);
    for (std::size_t k = 0; k < sound.size(); ++k) {
      if (!overlaps[k]) continue;
      const std::size_t i = sound[k];
      const std::size_t other = sound[*overlaps[k]];
      AddFault(traces[i].line, BlockPath(path, i) + ".prefixe",
               OverlapFault(blocks[i].net, blocks[other].net, BlockPath(path, other)));
    }
    for (std::size_t i = 0; i < blocks.size(); ++i) {
      // Zero means no VLAN. The fault is added as a warning, which does not refuse the plan.
      if (traces[i].sound && blocks[i].vlan != 0)
        if (auto warning = vlans_.Use(blocks[i].net, blocks[i].vlan))
          AddFault(traces[i].vlanLine, BlockPath(path, i) + ".vlan", std::move(*warning), true);
      if (blocks[i].children.empty()) continue;
      const std::size_t length = path.size();
      path = BlockPath(path, i) + ".blocs";
      // Under a block without a sound prefix there is no parent to compare with, but the children
      // are still checked against one another.
      CheckPlaces(blocks[i].children, traces[i].children, traces[i].sound ? &blocks[i].net : nullptr, path);
      // One string serves the whole descent and is cut back to its length for the next sibling.
      path.resize(length);
    }
  }

  static std::string BlockPath(const std::string& path, std::size_t i) { return path + '[' + std::to_string(i) + ']'; }

  static void SortTree(std::vector<Block>& blocks) {
    const auto byNet = [](const Block& a, const Block& b) { return a.net < b.net; };
    // A list already in order is not sorted again. Siblings that overlap have refused the document
    // before this, so no two here share a prefix.
    if (!std::is_sorted(blocks.begin(), blocks.end(), byNet)) std::sort(blocks.begin(), blocks.end(), byNet);
    for (Block& block : blocks) {
      std::sort(block.dhcp.begin(), block.dhcp.end());
      std::sort(block.reserved.begin(), block.reserved.end());
      SortTree(block.children);
    }
  }

  std::string_view text_;
  // The place the iterators write to; it belongs to ReadDocument and must outlive the parse.
  const char** cursor_;
  Lines lines_;
  std::vector<Frame> frames_;
  std::vector<Building> building_;
  Document document_;
  std::vector<Trace> roots_;
  FaultList faults_;
  VlanUse vlans_;
  const char* keyEnd_ = nullptr;
  std::size_t blockCount_ = 0;
  bool formatSeen_ = false;
  // Separates a format key with another value, whose path is quoted, from one that never came.
  bool formatKeyMet_ = false;
  std::size_t formatLine_ = 1;
  std::string version_;
  std::size_t versionLine_ = 1;
  std::optional<Fault> syntax_;
  std::optional<Fault> limit_;
};

}  // namespace

std::string Fault::Message(std::string_view fileName) const {
  std::string message = SafeInput(fileName) + " : ";
  if (line > 0) {
    message += "ligne " + std::to_string(line);
    if (column > 0) message += ", colonne " + std::to_string(column);
    if (!path.empty()) message += ", " + path;
    message += " : ";
  }
  return message + reason;
}

std::optional<Fault> SizeFault(std::size_t bytes) {
  if (bytes <= MaxFileBytes) return std::nullopt;
  return Fault{0, 0, {}, "le fichier dépasse 256 Mio"};
}

ReadOutcome ReadDocument(std::string_view text) {
  if (auto fault = SizeFault(text.size())) {
    ReadOutcome outcome;
    outcome.shown.push_back(std::move(*fault));
    return outcome;
  }
  // Shared by the handler and both iterators. The end iterator is merely compared, so it does not
  // disturb the position.
  const char* cursor = text.data();
  Handler handler(text, &cursor);
  // The JSON library takes a NUL byte for the end of its input, and would
  // read a file cut there as whole.
  if (const auto nul = text.find('\0'); nul != std::string_view::npos) return handler.NulByte(nul);
  const TrackedIterator first(text.data(), &cursor);
  const TrackedIterator last(text.data() + text.size(), &cursor);
  // The returned success flag is not needed: the handler has recorded why it stopped, and Finish
  // decides from that.
  Json::sax_parse(first, last, &handler);
  return handler.Finish();
}

}  // namespace ventrolis::plandoc
