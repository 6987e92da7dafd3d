/*
 * Formats each traced text into one CRLF-ended entry, writes it as UTF-8 to a file or a memory
 * buffer and hands the same text to the listener. The constructor picks the output once, falling
 * back to memory. Paragraph openings, attributes and formatted texts all end in the plain
 * TracerChaine, which does the writing and counting; TTraceurTexte only moves the indentation
 * around it.
 */
#include "core/execution/Traceur.h"
#include <QBuffer>
#include <QDateTime>
#include <QFile>

TCustomTraceur::TCustomTraceur(const QString& AFileName)
{
    if (!AFileName.isEmpty()) {
        // append and unbuffered: one write per line, at the end whoever else appends
        auto fichier = std::make_unique<QFile>(AFileName);
        if (fichier->open(QIODevice::Append | QIODevice::Unbuffered)) FStream = std::move(fichier);
    }
    if (!FStream) {
        auto memoire = std::make_unique<QBuffer>();
        memoire->open(QIODevice::ReadWrite);
        FStream = std::move(memoire);
    }
}

TCustomTraceur::~TCustomTraceur() = default;

bool TCustomTraceur::EnMemoire() const
{
    return qobject_cast<QBuffer*>(FStream.get()) != nullptr;
}

QString TCustomTraceur::TracerChaine(const QString& AChaine)
{
    if (!FActif || AChaine.isEmpty()) return QString();
    // Counts entries, numbered or not: a text of several lines takes one number, and Effacer does
    // not restart the count.
    ++FLigneCourante;
    QString ligne;
    if (FAvecNumerosDeLigne) ligne += Format(QStringLiteral("[ %5d ] "), FLigneCourante);
    if (FAvecDateEtHeure)
        ligne += QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yy hh:mm:ss")) + QStringLiteral(" | ");
    const QString crlf = QStringLiteral("\r\n");
    if (FIndentation > 0) {
        const QString espaces(qsizetype(FIndentation) * FTailleIndent, QLatin1Char(' '));
        QString texte = AChaine;
        // Lines inside the text are indented too: at level 2, "a\r\nb" comes out with four spaces
        // before a and before b.
        texte.replace(crlf, crlf + espaces);
        ligne += espaces + texte + crlf;
    } else {
        ligne += AChaine + crlf;
    }
    QByteArray octets = ligne.toUtf8();
    // Position 0 means an empty output, as a file opened for append starts at its end. The mark
    // goes to the stream but not to the listener or the caller.
    if (FStream->pos() == 0) octets.prepend("\xEF\xBB\xBF");
    FStream->write(octets);
    if (FOnTraceChangeEvent) FOnTraceChangeEvent(this, ligne);
    return ligne;
}

QString TCustomTraceur::TracerChaine(const QString& AFormat, std::initializer_list<FormatArg> AArgs)
{
    return TracerChaine(Format(AFormat, AArgs));
}

QString TCustomTraceur::TracerDebutParagraphe(const QString& ANomParagraphe)
{
    return TracerChaine(ANomParagraphe);
}

QString TCustomTraceur::TracerFinParagraphe(const QString&)
{
    return QString();
}

QString TCustomTraceur::TracerAttribut(const QString& ANomAttribut, const QString& AValeur)
{
    return TracerChaine(ANomAttribut + QStringLiteral(" = ") + AValeur);
}

void TCustomTraceur::Effacer()
{
    if (auto* memoire = qobject_cast<QBuffer*>(FStream.get())) {
        memoire->buffer().clear();
        // Emptying the array leaves the buffer's position where it was; without the return to 0
        // the next line would get no mark.
        memoire->seek(0);
    } else if (auto* fichier = qobject_cast<QFile*>(FStream.get())) {
        fichier->resize(0);
        fichier->seek(0);
    }
}

QString TTraceurTexte::TracerDebutParagraphe(const QString& ANomParagraphe)
{
    const QString ligne = TCustomTraceur::TracerDebutParagraphe(ANomParagraphe);
    // Raised after the title is written, so the title stays at the outer level. A title that
    // writes nothing still opens a level, which keeps openings and ends paired.
    SetIndentation(FIndentation + 1);
    return ligne;
}

QString TTraceurTexte::TracerFinParagraphe(const QString& ATypeParagraphe)
{
    SetIndentation(FIndentation - 1);
    return TCustomTraceur::TracerFinParagraphe(ATypeParagraphe);
}
