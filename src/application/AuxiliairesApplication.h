#pragma once
// Small pieces of the application layer that other subsystems call: the images of connected
// clients' applications, the decoding of the user-authentication answer of the login protocol,
// and the main window's minimum width.
#include "application/identite/InformationApplication.h"
#include "core/ObjetInterfacable.h"
#include "serialisation/types/ProduitVelloriaWorks.h"
#include <QByteArray>
#include <QList>
#include <QString>
#include <cstdint>

struct IGestionColonneApplication : virtual IInterface
{
    VW_INTERFACE(IGestionColonneApplication, "{379A01A4-502E-47CA-BDA0-F32388B87FEC}")
    virtual void Initialiser() = 0;
    // The image resource of the first row for the product and kind; empty when none.
    virtual QString GetImage(TypeProduitVelloriaWorks AProduit, TypeGenreApplicationVelloria AGenre) = 0;
};

class TGestionColonneApplicationMD : public TAvecInterfaces<TObjetInterfacable, IGestionColonneApplication>
{
    VW_CLASS(TGestionColonneApplicationMD, TObjetInterfacable)
public:
    struct TypeImagesApplications
    {
        TypeProduitVelloriaWorks Produit;
        TypeGenreApplicationVelloria Genre;
        QString Image;
    };

    TGestionColonneApplicationMD() : inherited(true) {}

    void Initialiser() override;
    QString GetImage(TypeProduitVelloriaWorks AProduit, TypeGenreApplicationVelloria AGenre) override;

private:
    QList<TypeImagesApplications> FTable;
};

// Wire form: the user's kind (1 byte), the user's identifier (4 bytes, little-endian), then the
// secret (the rest, possibly nothing).
struct TypeReponseAuthentificationUtilisateur
{
    QByteArray SecretChiffrement;
    uint8_t GenreUtilisateur = 0;
    uint32_t IdentUtilisateur = 0;
};

// False, with an empty answer, when fewer than 5 bytes came.
bool DecoderReponseAuthentificationUtilisateur(const QByteArray& AOctets, TypeReponseAuthentificationUtilisateur& AReponse);

// 1110 design pixels, scaled to the current resolution.
int32_t LargeurMinimaleFenetrePrincipale();
