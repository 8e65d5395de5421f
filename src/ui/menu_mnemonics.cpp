#include "ui/menu_mnemonics.h"

#include <QAction>
#include <QHash>
#include <QMenu>
#include <QWidget>

#include <vector>

namespace tvc {

namespace {

bool usable(QChar c) {
    return (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
           (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
           (c >= QLatin1Char('0') && c <= QLatin1Char('9'));
}

// The positions of a label's usable letters, the first letters of its words
// first; one position per letter.
std::vector<qsizetype> candidates(const QString& label) {
    const qsizetype tab = label.indexOf(QLatin1Char('\t'));
    const qsizetype end = tab < 0 ? label.size() : tab;
    std::vector<qsizetype> word_starts, others;
    QString letters;
    for (qsizetype i = 0; i < end; ++i) {
        const QChar c = label.at(i);
        if (!usable(c) || letters.contains(c.toUpper()))
            continue;
        letters += c.toUpper();
        (i == 0 || !label.at(i - 1).isLetterOrNumber() ? word_starts : others).push_back(i);
    }
    word_starts.insert(word_starts.end(), others.begin(), others.end());
    return word_starts;
}

// Kuhn's augmenting paths: entry `e` takes its first free letter, or one
// whose holder can move to another of its own.
bool place(std::size_t e, const std::vector<QString>& labels,
           const std::vector<std::vector<qsizetype>>& options, std::vector<qsizetype>& chosen,
           QHash<QChar, std::size_t>& holder, std::vector<bool>& visited) {
    for (qsizetype at : options[e]) {
        const QChar letter = labels[e].at(at).toUpper();
        if (visited[static_cast<std::size_t>(letter.unicode())])
            continue;
        visited[static_cast<std::size_t>(letter.unicode())] = true;
        const auto it = holder.constFind(letter);
        if (it == holder.constEnd() || place(*it, labels, options, chosen, holder, visited)) {
            holder[letter] = e;
            chosen[e] = at;
            return true;
        }
    }
    return false;
}

} // namespace

// The greedy choice of with_mnemonic() runs out of letters in a long menu
// while a reshuffle would still give every entry one of its own; the
// entries are matched to letters as a whole, in order, each keeping its
// first choice where the others allow. An entry that no letter is left for
// shares the first letter of its first word, which Qt then cycles through.
void assign_mnemonics(QWidget* menu_or_bar) {
    std::vector<QAction*> actions;
    std::vector<QString> labels;
    std::vector<std::vector<qsizetype>> options;
    for (QAction* action : menu_or_bar->actions()) {
        if (action->isSeparator())
            continue;
        if (QMenu* sub_menu = action->menu())
            assign_mnemonics(sub_menu);
        if (action->text().section(QLatin1Char('\t'), 0, 0).contains(QLatin1Char('&')))
            continue;
        actions.push_back(action);
        labels.push_back(action->text());
        options.push_back(candidates(action->text()));
    }
    std::vector<qsizetype> chosen(actions.size(), -1);
    QHash<QChar, std::size_t> holder;
    for (std::size_t e = 0; e < actions.size(); ++e) {
        std::vector<bool> visited(0x80, false);
        place(e, labels, options, chosen, holder, visited);
    }
    for (std::size_t e = 0; e < actions.size(); ++e) {
        const qsizetype at = chosen[e] >= 0       ? chosen[e]
                             : options[e].empty() ? -1
                                                  : options[e].front();
        if (at < 0)
            continue;
        QString marked = labels[e];
        marked.insert(at, QLatin1Char('&'));
        actions[e]->setText(marked);
    }
}

QString without_mnemonic(const QString& text) {
    QString shown;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('&') && i + 1 < text.size())
            ++i;
        shown += text.at(i);
    }
    return shown;
}

} // namespace tvc
