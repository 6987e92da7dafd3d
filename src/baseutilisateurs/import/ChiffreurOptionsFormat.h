#pragma once
// The cipher of the values that import and export options protect. New values are AES-256-CBC
// under a key of the user's own, kept in a file readable by its owner only, with a random IV per
// value written in front of it; values written by older versions (AES-128-CBC under a key built
// into the program, zero IV) are still read, never written.
#include "security/Chiffreur.h"
#include <QByteArray>
#include <QString>

class TChiffreurOptionsFormat : public TChiffreur
{
    VW_CLASS(TChiffreurOptionsFormat, TChiffreur)
public:
    // The key file is read, or created, at the first value.
    explicit TChiffreurOptionsFormat(const QString& AFichierCle = CheminCleUtilisateur());

    QByteArray ChiffrerTampon(const void* ASource, int32_t ALongueur) override;
    bool PeutDechiffrer() override { return true; }
    bool TryDechiffrerTampon(const void* ASource, int32_t ALongueur, QByteArray& ASortie) override;

    // Beside the user's registry file.
    static QString CheminCleUtilisateur();
    // What an older version wrote for a clear value (the tests' sample of older files).
    static QByteArray ChiffrerAncienFormat(const QByteArray& AClair);

private:
    // The 32-byte key: read from the file, or drawn and written there (owner only) when the file
    // is absent; a file of the wrong size is set aside first. Raises when it cannot be written.
    const QByteArray& Cle();

    QString FFichierCle;
    QByteArray FCle;
};
