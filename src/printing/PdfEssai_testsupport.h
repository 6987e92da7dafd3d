/*
 * Reads a PDF back through libqpdf and gathers in one plain structure what a test wants to
 * compare. A path goes through LireInfosPdfEssai, which loads the file and hands its bytes to
 * LireInfosPdfOctets. Failures do not throw: they show as Lu being false.
 */
#pragma once
// What a PDF written by a test holds, read back through libqpdf: pages and their sizes, the
// document information, and the protection.
#include "printing/EnTetesQpdf.h"

#include <QByteArray>
#include <QFile>
#include <QSizeF>
#include <QString>
#include <vector>

struct TInfosPdfEssai
{
    bool Lu = false;
    QString Erreur;
    int32_t Pages = 0;
    // One entry for each page, in page order. Pages is taken from its length.
    std::vector<QSizeF> Tailles;   // points
    QString Titre, Producer, Author;
    bool Chiffre = false;
    int32_t Revision = 0;
    bool Imprimable = false, Modifiable = false, Copiable = false;
    bool OuvertAvecMotDePasseUtilisateur = false;   // opened with a user password
    bool ProprietaireSansMotDePasse = false;        // the owner password was empty too
};

inline TInfosPdfEssai LireInfosPdfOctets(const QByteArray& AOctets, const QByteArray& AMotDePasse = {})
{
    TInfosPdfEssai r;
    try {
        QPDF q;
        q.setSuppressWarnings(true);
        // qpdf reads from this buffer without copying it, so AOctets has to outlive q, as it does
        // here.
        q.processMemoryFile("essai", AOctets.constData(), size_t(AOctets.size()),
                            AMotDePasse.isEmpty() ? nullptr : AMotDePasse.constData());
        r.Lu = true;
        r.Chiffre = q.isEncrypted();
        int R = 0, P = 0, V = 0;
        QPDF::encryption_method_e s = QPDF::e_none, f = QPDF::e_none, e = QPDF::e_none;
        // This overload fills the details of the encryption. Just the revision is kept, and it
        // stays 0 for a clear document.
        if (r.Chiffre) q.isEncrypted(R, P, V, s, f, e);
        r.Revision = R;
        r.Imprimable = q.allowPrintHighRes();
        r.Modifiable = q.allowModifyAll();
        r.Copiable = q.allowExtractAll();
        r.OuvertAvecMotDePasseUtilisateur = r.Chiffre && q.userPasswordMatched() && !AMotDePasse.isEmpty();
        r.ProprietaireSansMotDePasse = r.Chiffre && q.ownerPasswordMatched();
        QPDFObjectHandle info = q.getTrailer().getKey("/Info");
        const auto texte = [&](const char* ACle) {
            // A document without an information dictionary, or without this key, gives an empty
            // string.
            if (!info.isDictionary() || !info.hasKey(ACle)) return QString();
            return QString::fromStdString(info.getKey(ACle).getUTF8Value());
        };
        r.Titre = texte("/Title");
        r.Producer = texte("/Producer");
        r.Author = texte("/Author");
        for (QPDFPageObjectHelper& p : QPDFPageDocumentHelper(q).getAllPages()) {
            const QPDFObjectHandle::Rectangle b = p.getMediaBox().getArrayAsRectangle();
            // Width and height are differences of corners, so a box from (10, 10) to (605, 852)
            // still measures 595 by 842.
            r.Tailles.emplace_back(b.urx - b.llx, b.ury - b.lly);
        }
        r.Pages = int32_t(r.Tailles.size());
    } catch (const std::exception& E) {
        // Lu was already set when a later step failed. Fields filled before the exception keep
        // their values.
        r.Lu = false;
        r.Erreur = QString::fromUtf8(E.what());
    }
    return r;
}

inline TInfosPdfEssai LireInfosPdfEssai(const QString& AChemin, const QByteArray& AMotDePasse = {})
{
    QFile f(AChemin);
    // A file that cannot be opened leaves Erreur empty, unlike a qpdf failure.
    if (!f.open(QIODevice::ReadOnly)) return {};
    return LireInfosPdfOctets(f.readAll(), AMotDePasse);
}
