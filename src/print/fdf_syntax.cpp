/*
 * Checks the bracket structure of FDF text and finds the bounds of `/V (...)` values in it.
 * `fdf_fault` drives an `FdfScan` over the bytes token by token, stops at the first fault, and at
 * the end asks what was left open. `value_opening` and `value_closing` work without the scanner:
 * one goes backwards from a closing parenthesis, the other forwards from an opening one. An empty
 * string means no fault, and -1 means no such position.
 */
#include "print/fdf_syntax.h"

#include <cctype>
#include <string_view>
#include <vector>

namespace ravik {

namespace {

bool is_space(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\0';
}

bool is_delimiter(char c) {
    return is_space(c) || std::string_view("()<>[]{}/%").find(c) != std::string_view::npos;
}

/// Reads a form's text token by token, keeping what has to balance by the end.
class FdfScan {
public:
    explicit FdfScan(const QByteArray& text) : text_(text), end_(text.size()) {}

    bool done() const { return at_ >= end_; }

    /// Reads the next token: its fault, or nothing when it reads.
    QString next() {
        // Needs `done()` to be false. Each branch either moves `at_` forward or returns a fault,
        // which is what ends the loop in `fdf_fault`.
        const char c = text_[at_];
        if (is_space(c)) {
            ++at_;
        } else if (c == '%') {
            comment();
        } else if (c == '(') {
            return string();
        } else if (c == '<' && doubled()) {
            // Tested before the single `<`, otherwise a dictionary's `<<` would be read as a
            // hexadecimal string.
            open_.push_back('<');
            at_ += 2;
        } else if (c == '>' && doubled()) {
            return close('<', "slovník sa zatvára, hoci nie je otvorený");
        } else if (c == '<') {
            return hex_string();
        } else if (c == '[') {
            open_.push_back('[');
            ++at_;
        } else if (c == ']') {
            return close('[', "pole sa zatvára, hoci nie je otvorené");
        } else if (c == ')' || c == '>' || c == '{' || c == '}') {
            return QString("nečakaný znak „%1“").arg(QChar(c));
        } else {
            return word();
        }
        return {};
    }

    /// What is left open at the end; a whole file also needs its trailer and end mark.
    QString ending_fault(bool fragment) const {
        // The innermost unclosed bracket is the one reported.
        if (!open_.empty())
            return open_.back() == '<' ? "slovník nie je uzavretý" : "pole nie je uzavreté";
        if (objects_ != 0)
            return "objekt nie je ukončený";
        if (!fragment && !trailer_)
            return "chýba mu trailer";
        // Each comment replaces the one before, so the `%%EOF` mark has to be the last comment in
        // the text.
        if (!fragment && !last_comment_.startsWith("%%EOF"))
            return "nekončí sa značkou %%EOF";
        return {};
    }

private:
    bool doubled() const { return at_ + 1 < end_ && text_[at_ + 1] == text_[at_]; }

    void comment() {
        const qsizetype from = at_;
        while (at_ < end_ && text_[at_] != '\r' && text_[at_] != '\n')
            ++at_;
        last_comment_ = text_.mid(from, at_ - from);
    }

    QString string() {
        int depth = 0;
        // Nested parentheses count, so `(a(b)c)` is one string. A backslash skips the byte after
        // it, which may carry `at_` past the end; hence the `>=` below.
        for (; at_ < end_; ++at_) {
            if (text_[at_] == '\\') {
                ++at_;
            } else if (text_[at_] == '(') {
                ++depth;
            } else if (text_[at_] == ')' && --depth == 0) {
                break;
            }
        }
        if (at_ >= end_)
            return "reťazec nie je uzavretý";
        ++at_;
        return {};
    }

    QString hex_string() {
        const qsizetype close = text_.indexOf('>', at_);
        if (close < 0)
            return "šestnástkový reťazec nie je uzavretý";
        // The cast to `uchar` matters: `isxdigit` is undefined for negative values, which bytes
        // above 127 can be.
        for (qsizetype digit = at_ + 1; digit < close; ++digit)
            if (!isxdigit(uchar(text_[digit])) && !is_space(text_[digit]))
                return "šestnástkový reťazec má iné znaky ako číslice";
        at_ = close + 1;
        return {};
    }

    /// Closes a dictionary ('<') or an array ('['), by the length of its closing mark.
    QString close(char opened, const char* fault) {
        if (open_.empty() || open_.back() != opened)
            return fault;
        open_.pop_back();
        at_ += opened == '<' ? 2 : 1;
        return {};
    }

    QString word() {
        const qsizetype from = at_;
        // The first byte is taken unchecked, since it may be the delimiter `/`. A name such as
        // `/obj` thus keeps its slash and is not mistaken for the keyword `obj`.
        ++at_;
        while (at_ < end_ && !is_delimiter(text_[at_]))
            ++at_;
        const QByteArray word = text_.mid(from, at_ - from);
        if (word == "obj") {
            ++objects_;
        } else if (word == "endobj" && --objects_ < 0) {
            return "objekt sa končí, hoci nezačal";
        } else if (word == "trailer") {
            trailer_ = true;
        } else if (word == "stream") {
            // Stream data may hold any bytes, brackets included, so it is skipped unread; 9 is the
            // length of "endstream".
            const qsizetype stream_end = text_.indexOf("endstream", at_);
            if (stream_end < 0)
                return "prúd údajov nie je uzavretý";
            at_ = stream_end + 9;
        }
        return {};
    }

    // Held by reference: the text must outlive the scan.
    const QByteArray& text_;
    const qsizetype end_;
    qsizetype at_ = 0;
    std::vector<char> open_;  // '<' a dictionary, '[' an array.
    int objects_ = 0;
    bool trailer_ = false;
    QByteArray last_comment_;
};

}  // namespace

QString fdf_fault(const QByteArray& text, bool fragment) {
    FdfScan scan(text);
    while (!scan.done())
        if (QString fault = scan.next(); !fault.isEmpty())
            return fault;
    return scan.ending_fault(fragment);
}

qsizetype value_opening(const QByteArray& text, qsizetype close) {
    const auto escaped = [&](qsizetype at) {
        // An odd run of backslashes escapes the character; in an even run they escape each other,
        // so the parenthesis after `\\` still counts.
        qsizetype backslashes = 0;
        while (at - backslashes > 0 && text[at - backslashes - 1] == '\\')
            ++backslashes;
        return backslashes % 2 == 1;
    };
    // A parenthesis that is escaped ends no string: the text around it is inside one.
    if (close < 0 || close >= text.size() || text[close] != ')' || escaped(close))
        return -1;
    int depth = 0;
    for (qsizetype at = close; at >= 0; --at) {
        const char c = text[at];
        if ((c != '(' && c != ')') || escaped(at))
            continue;
        depth += c == ')' ? 1 : -1;
        if (depth == 0) {
            // In `/V (ab)` with `close` 6, the depth returns to 0 at 3, the blank moves `key` to
            // 2, and `/V` stands just before it, so the answer is 3. A string under another key
            // gives -1.
            qsizetype key = at;
            while (key > 0 &&
                   std::string_view(" \t\r\n").find(text[key - 1]) != std::string_view::npos)
                --key;
            return key >= 2 && text[key - 2] == '/' && text[key - 1] == 'V' ? at : -1;
        }
    }
    return -1;
}

// `open` should be the index of the opening parenthesis. For `(a\)b)` from 0, the escaped
// parenthesis at 3 is skipped and the answer is 5.
qsizetype value_closing(const QByteArray& text, qsizetype open) {
    int depth = 0;
    for (qsizetype at = open; at < text.size(); ++at) {
        if (text[at] == '\\')
            ++at;
        else if (text[at] == '(')
            ++depth;
        else if (text[at] == ')' && --depth == 0)
            return at;
    }
    return -1;
}

}  // namespace ravik
