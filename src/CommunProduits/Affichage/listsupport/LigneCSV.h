#pragma once
// The text format of every line that leaves a list: fields joined by a separator, a field
// quoted when it holds the quote character, the separator or a blank or control character
// (code 1 to 32), quotes doubled inside; a line of one empty field is two quote characters.
// The clipboard text ends every line with CR LF, the last one too.
#include <QChar>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <cstdint>

// Whether the field must be quoted. The whole field is scanned: a NUL inside it does not end it.
bool ChampAGuillemets(QStringView AChamp, QChar ASeparateur);

// One line built in one buffer.
class TLigneCSV
{
public:
    explicit TLigneCSV(QChar ASeparateur) : FSeparateur(ASeparateur) {}
    // The buffer keeps its room for the next line.
    void Vider()
    {
        FLongueur = 0;
        FNombre = 0;
    }
    void Ajouter(QStringView AChamp);
    int32_t Nombre() const { return FNombre; }
    QChar Separateur() const { return FSeparateur; }
    // The line's text, a copy of its own size (the buffer stays this line's); one empty field
    // gives "".
    QString Texte() const;

private:
    // Room for ALongueur characters, what is written kept.
    char16_t* Place(qsizetype ALongueur);

    QChar   FSeparateur;
    // The buffer, of its full room: the line is its first FLongueur characters (a field costs
    // no resize of its own).
    QString FTexte;
    qsizetype FLongueur = 0;
    int32_t FNombre = 0;
};

// The fields of a line in the list's format.
QString LigneCSV(const QStringList& AChamps, QChar ASeparateur);
// The lines, each followed by CR LF.
QString TexteLignesCSV(const QStringList& ALignes);
