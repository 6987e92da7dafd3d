/*
 * Reads a text stream whole and replaces a text file whole. The three stream classes forward to
 * the free LireContenu, which loads the bytes, has DetecterEncodageTampon pick the encoding, then
 * decodes what follows the mark. Writing goes the other way: the bytes are encoded in memory,
 * saved through a QSaveFile, and the stream is reopened on the result.
 */
#include "core/text/FichierTexte.h"
#include "core/Format.h"
#include "core/ResourceString.h"
#include "core/text/Encoding.h"
#include <QSaveFile>
#include <limits>

VW_RESOURCESTRING(SContenuTropVolumineux, "Le contenu du flux dépasse 2 Gio (%d octets) : il ne peut être lu en une fois");
VW_RESOURCESTRING(SFichierNonEcrit, "Impossible d'écrire le fichier \"%s\" : %s");
VW_RESOURCESTRING(SFichierEnLecture, "le fichier est ouvert en lecture seule");

namespace DetailFichierTexte {
// Null by default, and EcrireContenu then skips the call.
void (*GAvantRemplacement)() = nullptr;
} // namespace DetailFichierTexte

int32_t DetecterEncodageTampon(QByteArrayView AOctets, TEncoding*& AEncodage, TEncoding* ADefaut)
{
    for (TEncoding* e : {TEncoding::UTF8(), TEncoding::Unicode(), TEncoding::BigEndianUnicode()}) {
        const QByteArray marque = e->GetPreamble();
        // The bytes FF FE 61 00 match the second candidate: the result is 2 and decoding starts at
        // 61.
        if (AOctets.startsWith(marque)) {
            AEncodage = e;
            return int32_t(marque.size());
        }
    }
    AEncodage = ADefaut;
    return 0;
}

void LibererEncodage(TEncoding*& AEncodage)
{
    if (AEncodage && !TEncoding::IsStandardEncoding(AEncodage)) delete AEncodage;
    AEncodage = nullptr;
}

int32_t LireContenu(TStream& AFlux, QString& AContenu, TEncoding* AEncodageParDefaut)
{
    // The caller's position is ignored and not restored.
    AFlux.SetPosition(0);
    const int64_t taille = AFlux.GetSize();
    if (taille > std::numeric_limits<int32_t>::max())
        throw EReadError(Format(LoadResString(SContenuTropVolumineux), taille));
    // Cleared after the size check: a refused stream leaves the caller's text as it was, an empty
    // one gives an empty text.
    AContenu.clear();
    if (taille <= 0) return 0;
    QByteArray octets(qsizetype(taille), Qt::Uninitialized);
    AFlux.ReadBuffer(octets.data(), taille);
    TEncoding* encodage = nullptr;
    const int32_t marque = DetecterEncodageTampon(octets, encodage, AEncodageParDefaut);
    // Without a mark this is the default encoding, which must then not be null.
    AContenu = encodage->GetString(QByteArrayView(octets).sliced(marque));
    // The default belongs to the caller and is not freed here.
    if (encodage != AEncodageParDefaut) LibererEncodage(encodage);
    return int32_t(taille);
}

int32_t TFichierTexte::LireContenu(QString& AContenu, TEncoding* AEncodageParDefaut)
{
    return ::LireContenu(*this, AContenu, AEncodageParDefaut);
}

int32_t TFichierTexte::EcrireContenu(const QString& AContenu, const TEncoding* AEncodage)
{
    if (!EnEcriture())
        throw EWriteError(Format(LoadResString(SFichierNonEcrit), FileName(), LoadResString(SFichierEnLecture)));
    QByteArray octets;
    // Encoding comes before any file is opened, so an exception from it leaves the disk untouched.
    if (!AContenu.isEmpty()) octets = AEncodage->GetPreamble() + AEncodage->GetBytes(AContenu);
    QSaveFile fichier(FileName());
    // The flush brings out errors on buffered data before the replacement.
    const bool ecrit = fichier.open(QIODevice::WriteOnly) && fichier.write(octets) == octets.size() && fichier.flush();
    if (ecrit && DetailFichierTexte::GAvantRemplacement) DetailFichierTexte::GAvantRemplacement();
    if (!ecrit || !fichier.commit())
        throw EWriteError(Format(LoadResString(SFichierNonEcrit), FileName(), fichier.errorString()));
    // The open handle may still refer to the replaced file, so the stream has to be opened again
    // by name.
    Rouvrir();
    return int32_t(octets.size());
}

int32_t TFluxMemoireTexte::LireContenu(QString& AContenu, TEncoding* AEncodageParDefaut)
{
    return ::LireContenu(*this, AContenu, AEncodageParDefaut);
}

int32_t TRessourceTexte::LireContenu(QString& AContenu, TEncoding* AEncodageParDefaut)
{
    return ::LireContenu(*this, AContenu, AEncodageParDefaut);
}
