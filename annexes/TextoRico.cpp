/*
 * Reduces an RTF value to its text in one pass over the characters. TextoSemFormatacao lets only
 * values that begin as RTF into LeitorRtf, whose texto() walks the string and hands each backslash
 * to controle(). A stack with one flag per open group tells both whether the current content is to
 * be dropped.
 */
#include "annexes/TextoRico.h"

#include <QStringList>
#include <vector>

namespace vrx {

namespace {

// Groups whose content is not text.
bool destinoIgnorado(const QString& palavra) {
    static const QStringList ignorados = {"fonttbl", "colortbl",  "stylesheet",        "info",      "pict", "header",
                                          "footer",  "listtable", "listoverridetable", "generator", "*"};
    return ignorados.contains(palavra);
}

class LeitorRtf {
public:
    explicit LeitorRtf(const QString& rtf) : rtf_(rtf) {}

    QString texto() {
        // The top flag is true inside a dropped group. An opening brace copies it, so nested
        // groups stay dropped, and a closing brace goes back to the outer state. The bottom entry
        // is never popped, so surplus closing braces do no harm.
        std::vector<bool> pilha{false};
        while (i_ < rtf_.size()) {
            const QChar c = rtf_[i_];
            if (c == '{') {
                pilha.push_back(pilha.back());
                ++i_;
            } else if (c == '}') {
                if (pilha.size() > 1) pilha.pop_back();
                ++i_;
            } else if (c == '\\') {
                controle(pilha);
            } else {
                // Raw line ends in RTF source are not text; only \par and \line make breaks.
                if (c != '\r' && c != '\n' && !pilha.back()) letra(c);
                ++i_;
            }
        }
        return saida_.trimmed();
    }

private:
    // After \uN its ANSI stand-in is skipped.
    void letra(QChar c) {
        if (pularAnsi_ > 0)
            --pularAnsi_;
        else
            saida_ += c;
    }

    void controle(std::vector<bool>& pilha) {
        ++i_;
        if (i_ >= rtf_.size()) return;
        const QChar c = rtf_[i_];
        if (c == '\\' || c == '{' || c == '}') {
            if (!pilha.back()) saida_ += c;
            ++i_;
            return;
        }
        if (c == '\'') {
            // Two hex digits give one character, taken as the code of the same number: \'e7 is
            // 0xE7, "ç". The step of 3 passes the quote and both digits.
            const QByteArray byte = QByteArray::fromHex(rtf_.mid(i_ + 1, 2).toLatin1());
            if (!pilha.back() && !byte.isEmpty()) letra(QChar(static_cast<uchar>(byte.at(0))));
            i_ += 3;
            return;
        }
        if (c == '*') {
            pilha.back() = true;
            ++i_;
            return;
        }
        QString palavra;
        while (i_ < rtf_.size() && rtf_[i_].isLetter()) palavra += rtf_[i_++];
        QString numero;
        while (i_ < rtf_.size() && (rtf_[i_].isDigit() || (numero.isEmpty() && rtf_[i_] == '-'))) numero += rtf_[i_++];
        // One space after a control word ends it and is not text, so "\ansi Ol" yields "Ol".
        if (i_ < rtf_.size() && rtf_[i_] == ' ') ++i_;
        if (destinoIgnorado(palavra)) pilha.back() = true;
        if (pilha.back()) return;
        if (palavra == "par" || palavra == "line")
            saida_ += '\n';
        else if (palavra == "tab")
            saida_ += '\t';
        else if (palavra == "u") {
            // RTF writes codes above 32767 as negative numbers, and the cast wraps them back:
            // -4051 becomes 61485.
            saida_ += QChar(static_cast<char16_t>(numero.toInt()));
            pularAnsi_ = 1;  // the ANSI stand-in that follows
        }
    }

    const QString& rtf_;
    qsizetype i_ = 0;
    int pularAnsi_ = 0;
    QString saida_;
};

}  // namespace

QString TextoSemFormatacao(const QString& texto) {
    if (!texto.trimmed().startsWith("{\\rtf")) return texto;
    // LeitorRtf keeps only a reference to the trimmed string, a temporary that lives until this
    // whole expression ends.
    return LeitorRtf(texto.trimmed()).texto();
}

}  // namespace vrx
