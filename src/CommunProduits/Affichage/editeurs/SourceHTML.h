#pragma once
// The HTML source as the source window shows it: re-indented one tag per line, and the colour
// of every character of a line (tags, attribute names, quoted values, unknown tag names).
#include <QStringList>
#include <QStringView>

#include <cstdint>
#include <functional>
#include <vector>

// What a character of a line is coloured with.
enum class TypeFormatSource : uint8_t { Normal, Balise, Attribut, Valeur, Inconnu };

// The engine's vocabulary, in table order (197 words, duplicates and the empty word included).
const QStringList& VocabulaireHTML();

// The text as a text document gives it back once it holds it: every line break (CR LF, CR, the
// paragraph and line separators, the frame marks) one LF, the non-breaking space a space.
QString TexteCommeDocument(const QString& ATexte);

// The text re-indented: tabs removed, one tag per line, lines trimmed, runs of spaces made one,
// two spaces per open tag.
QStringList IndenterTexteHTML(const QString& ATexte);

// The format of every character of one line. AConnu answers whether a tag name is in the word
// list (not case-sensitive).
std::vector<TypeFormatSource> FormatsLigneHTML(QStringView ALigne, const std::function<bool(QStringView)>& AConnu);

// The lines turned into one string-literal expression of program code.
QString LignesVersLitteral(const QStringList& ALignes);
