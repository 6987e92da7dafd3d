#pragma once
// A small reader of INI text as the product's installers write it (the sample bases'
// "ExConfig.ini"): sections in their order, keys without case, values trimmed and freed of one
// pair of enclosing quotes, ";" and "#" starting a comment only at the start of a line, a
// Boolean as an integer (0 false, any other number true). Qt's settings reader treats ";",
// quotes and Booleans otherwise, hence this one. Any text reads; oversized input is cut.
#include <QList>
#include <QString>
#include <QStringList>

class TFichierIni
{
public:
    // Bytes beyond this are not read: an installer's file is a few kilobytes.
    static constexpr qsizetype TailleMax = 1 << 20;

    TFichierIni() = default;
    // UTF-8, with or without its byte-order mark; lines end with LF, CR LF or CR.
    static TFichierIni DepuisTexte(const QByteArray& AOctets);
    // An unreadable file reads as empty.
    static TFichierIni DepuisFichier(const QString& AChemin);

    // In the order of the text; a section named twice is listed once.
    QStringList Sections() const;
    // The first value of that key in the first section of that name (both without case).
    QString Lire(const QString& ASection, const QString& ACle, const QString& ADefaut = QString()) const;
    // Not a number: ADefaut.
    bool LireBooleen(const QString& ASection, const QString& ACle, bool ADefaut) const;

private:
    struct TSection
    {
        QString Nom;
        QList<std::pair<QString, QString>> Valeurs;
    };
    const TSection* Section(const QString& ANom) const;
    QList<TSection> FSections;
};
