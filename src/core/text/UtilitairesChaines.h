#pragma once
// Free functions on UTF-16 strings shared by the whole system: searching and cutting,
// splitting and joining (with the escaped form of serialised records), line breaks and word
// wrapping, diacritics and normalisation for comparisons, ASCII file names and URL escaping.
// Positions are 1-based, 0 meaning "not found". No state: safe from any thread.
#include "core/containers/Array.h"
#include <QChar>
#include <QString>
#include <QStringView>
#include <cstdint>
#include <span>

class TEncoding;

// --- Searching, cutting and building -----------------------------------------------------

bool CaractereDansChaine(QChar ACaractere, QStringView AChaine);
// "0" to "9" only.
bool EstChiffre(QChar ACaractere);
// The last occurrence at or before ALimite (the whole string when ALimite <= 0 or >= length).
int32_t DernierePositionCaractere(QChar ACaractere, QStringView AChaine, int32_t ALimite = 0);
// Where the last occurrence of ASousChaine begins, searching down from
// min(length - sublength + 1, ALimite when > 0).
int32_t DernierePositionChaine(QStringView ASousChaine, QStringView AChaine, int32_t ALimite = 0);
int32_t NombreOccurrences(QChar ACaractere, QStringView AChaine);
// Taken from AChaine1; without case, characters are compared lower-cased one by one.
QString PrefixeCommun(const QString& AChaine1, const QString& AChaine2, bool ASensibleCasse);
// Removes every occurrence of each character of AEnsemble (case-sensitive).
void SupprimerCaracteres(QString& AChaine, QStringView AEnsemble);
void GarderChiffres(QString& AChaine);
// The text before the first separator; AChaine keeps the text after it (is emptied when the
// separator is absent).
QString ExtraireJusquACaractere(QString& AChaine, QChar ASeparateur);
QString ExtraireJusquAChaine(QString& AChaine, QStringView ASeparateur);
void AjouterAvecSeparateur(QString& AChaine, QStringView ATexte, QStringView ASeparateur);
void AjouterLigne(QString& AChaine, QStringView ALigne);   // with CR LF
QString PremiereLettreMajuscule(const QString& AChaine);
// Spaces and control characters (code <= 32) cut from both ends.
QString RognerChaine(QStringView AChaine);

// The platform's integer parsing: leading blanks, then decimal digits, or hexadecimal digits
// after "$", "x", "X", "0x" or "0X"; nothing after the digits. TryStrToInt also takes a sign
// and, in hexadecimal, the 32-bit patterns ("$FFFFFFFF" is -1).
bool TryStrToInt(QStringView ATexte, int32_t& AValeur);
bool TryStrToInt64(QStringView ATexte, int64_t& AValeur);
bool TryStrToUInt64(QStringView ATexte, uint64_t& AValeur);

// Maximum 0 gives no part, a negative one sets no limit; with trim each part is rogned.
TArray<QString> DecouperChaine(const QString& ATexte, QStringView ASeparateur, int32_t AMaximum = -1,
                               bool ARogner = false);
// Each element escaped, then followed by the separator (the last one too).
QString JoindreAvecEchappement(std::span<const QString> AChaines, QChar ASeparateur, QChar AEchappement);
// Raises "Chaîne de caractères tronquée" for a final lone escape or a last element without its
// separator.
TArray<QString> DecouperAvecEchappement(QStringView ATexte, QChar ASeparateur, QChar AEchappement);

// --- Line breaks and wrapping ------------------------------------------------------------

enum class TTextLineBreakStyle : uint8_t { tlbsLF = 0, tlbsCRLF = 1 };
// The style of the files and mails the product exchanges with Windows hosts.
constexpr TTextLineBreakStyle StyleSautDeLigneDefaut = TTextLineBreakStyle::tlbsCRLF;
QStringView TexteSautDeLigne(TTextLineBreakStyle AStyle);

// Every CR LF, lone CR and lone LF becomes the style's line break.
QString AjusterFinsDeLigne(QStringView ATexte, TTextLineBreakStyle AStyle);
QString AjusterFinsDeLigneDefaut(QStringView ATexte);
// Word wrap at ALargeur (below 1 counts as 1): a line is cut after its last space at or
// before the width, or hard at the width. Iterative and linear in the text's length.
QString CouperLignes(const QString& ATexte, QStringView ASautDeLigne, int32_t ALargeur);
QString CouperLignesSelonStyle(const QString& ATexte, int32_t ALargeur, TTextLineBreakStyle AStyle);
QString CouperLignesDefaut(const QString& ATexte, int32_t ALargeur);

// --- Diacritics, normalisation, ASCII file names, encodings ------------------------------

// FoldString's flags.
namespace DrapeauxRepliage {
constexpr uint32_t MAP_FOLDCZONE = 0x0010;
constexpr uint32_t MAP_PRECOMPOSED = 0x0020;
constexpr uint32_t MAP_COMPOSITE = 0x0040;
constexpr uint32_t MAP_FOLDDIGITS = 0x0080;
constexpr uint32_t MAP_EXPAND_LIGATURES = 0x2000;
} // namespace DrapeauxRepliage

// Bits read in the comparison option set.
namespace OptionsComparaison {
constexpr uint16_t IgnorerCasse = 1u << 2;
constexpr uint16_t IgnorerAccents = 1u << 4;
} // namespace OptionsComparaison

// String folding with FoldString's flags; refused flags raise the Windows error exception with
// the context "FoldString".
QString ReplierChaine(const QString& AChaine, uint32_t ADrapeaux);
QString SupprimerAccents(const QString& AChaine);
QString DevelopperLigatures(const QString& AChaine);
QString RemplacerITurcs(const QString& AChaine);
QString NormaliserChainePourComparaison(const QString& AChaine, uint16_t AOptions, bool ATurc);
// There and back through the encoding: what it cannot carry comes back as its replacement.
QString ConvertirParEncodage(const QString& AChaine, const TEncoding* AEncodage);
QString NomFichierAscii(const QString& ATexte);
QString NomFichierAsciiSansEspaces(const QString& ATexte);
// The name of a mail attachment: folded to ASCII by ICU's "Any-Latin; Latin-ASCII" (ligatures
// expanded, accents dropped), "?" for what has no ASCII form, blanks as "_", then every one of
// ? * , " ~ / \ < > : | and every control character removed.
QString NettoyerNomFichierAscii(const QString& ATexte);

// UrlEscapeW's flags.
namespace DrapeauxUrl {
constexpr uint32_t URL_ESCAPE_PERCENT = 0x00001000;
constexpr uint32_t URL_ESCAPE_SEGMENT_ONLY = 0x00002000;
constexpr uint32_t URL_ESCAPE_AS_UTF8 = 0x00040000;
constexpr uint32_t URL_ESCAPE_ASCII_URI_COMPONENT = 0x00080000;
constexpr uint32_t URL_DONT_ESCAPE_EXTRA_INFO = 0x02000000;
constexpr uint32_t URL_ESCAPE_SPACES_ONLY = 0x04000000;
constexpr uint32_t URL_ESCAPE_UNSAFE = 0x20000000;
} // namespace DrapeauxUrl

// Percent-escaping of the UTF-8 bytes: with URL_ESCAPE_ASCII_URI_COMPONENT everything but the
// unreserved characters (letters, digits, "-", ".", "_", "~"); with URL_ESCAPE_SPACES_ONLY the
// spaces alone; otherwise the characters unsafe in a URL ("%" only with URL_ESCAPE_PERCENT,
// "/" and "?" too with URL_ESCAPE_SEGMENT_ONLY; nothing after "?" or "#" with
// URL_DONT_ESCAPE_EXTRA_INFO). Unknown flags raise the Windows error exception (E_INVALIDARG).
QString EncoderUrl(const QString& ATexte, uint32_t ADrapeaux);
// An "application/x-www-form-urlencoded" value: spaces become "+".
QString EncoderUrlFormulaire(const QString& ATexte);
