#pragma once
// The encryption of a product base: the holder of its symmetric secret (two AES keys, one per
// sensitivity level), stored in the base stream as a 1024-byte block after a fixed marker and
// enciphered for the server's certificate, which only a server opens (SecretChiffrementAsym.h);
// the provider that hands the ciphers to the base's tables; the stored forms of enciphered
// strings and their conversion while a change of secret is pending.
#include "core/Stream.h"
#include "core/containers/OctetsEnPlace.h"
#include "security/SecretChiffrementAsym.h"
#include "security/TypeChaineChiffree.h"
#include <QByteArray>
#include <QString>

// Size of the secret block, and of its marker in a base stream.
inline constexpr int32_t TailleBlocSecret = 1024;
inline constexpr int32_t TailleCanary = 16;

struct IGestionSecretChiffrementSymetrique : virtual IInterface
{
    VW_INTERFACE(IGestionSecretChiffrementSymetrique, "{3F5B8C21-7A64-4E9D-B0C3-8D2E1F6A4B97}")
    // The 1024-byte block. Option bit 0 keeps the current filler; bit 1 is handed to the
    // server with the client block (see the source).
    virtual QByteArray EnregistrerSecret(TDateTime ADateFinSupport, TypeStrategieCertificatChiffrement AStrategie,
                                         uint32_t AOptions) = 0;
    virtual TypeEmpreinteSha256 GetEmpreinteSecret() = 0;
    virtual RefPtr<IChiffreur> GetChiffreurPrecedent(TypeSensibiliteDonnees ASensibilite) = 0;
    virtual RefPtr<IChiffreur> GetChiffreurEnVigueur(TypeSensibiliteDonnees ASensibilite) = 0;
    // What GetChiffreurPrecedent (APrecedent) or GetChiffreurEnVigueur answers, without a
    // reference: for a use at once, before anything can change the secret. Nil: none, or a
    // holder that answers with a reference only.
    virtual IChiffreur* ChiffreurSansReference(bool, TypeSensibiliteDonnees) { return nullptr; }
    virtual bool ChangementEnAttente() = 0;
    virtual void OublierChiffreursPrecedents() = 0;
    virtual void GetBlocs(QByteArray& ABlocClient, QByteArray& ABlocSupport, QByteArray& ABourrage,
                          TypeEmpreinteSha1& AInfoCertificat) = 0;
    virtual bool NecessiteRechiffrement(TypeStrategieCertificatChiffrement AStrategie) = 0;
    // Raises "Canary chiffrement introuvable" when the source has no marker.
    virtual void RecrireSecretDansFlux(TStream& ASource, TStream& ADestination, TypeStrategieCertificatChiffrement AStrategie,
                                       TDateTime ADateFinSupport) = 0;
    virtual bool MettreAJourSecretDansFlux(TStream& AFlux, TypeStrategieCertificatChiffrement AStrategie,
                                           TDateTime ADateFinSupport, bool ATolererAbsenceCanary) = 0;
};

struct IChiffreurBase : virtual IInterface
{
    VW_INTERFACE(IChiffreurBase, "{C1E94A7B-5D28-4F36-9B0E-72A6D3C5F814}")
    virtual void SetGestionSecret(IGestionSecretChiffrementSymetrique* AGestion) = 0;
    virtual RefPtr<IGestionSecretChiffrementSymetrique> GetGestionSecret() = 0;
    virtual bool ChangementDeSecretEnAttente() = 0;
    // Mode 0: the cipher of the data as stored; mode 1: the one data are written with.
    virtual RefPtr<IChiffreur> GetChiffreur(int32_t AMode, TypeSensibiliteDonnees ASensibilite) = 0;
    virtual void OublierChiffreursPrecedents() = 0;
    // Raise "Chiffreur non assigné" without a cipher for the mode.
    virtual QByteArray DechiffrerDonnees(const QByteArray& AChiffre, int32_t AMode, TypeSensibiliteDonnees ASensibilite) = 0;
    virtual QByteArray ChiffrerDonnees(const QByteArray& AClair, TypeSensibiliteDonnees ASensibilite) = 0;
    // The same into AClair, a work buffer whose room may serve again record after record: its
    // holder wipes it after each use, whatever it holds then (here, its cipher's answer).
    virtual void DechiffrerDonneesDans(const QByteArray& AChiffre, int32_t AMode, TypeSensibiliteDonnees ASensibilite,
                                       QByteArray& AClair)
    {
        AClair = DechiffrerDonnees(AChiffre, AMode, ASensibilite);
    }
    // The cipher DechiffrerDonneesDans deciphers with for AMode, for a reader of many records in a
    // row that asks once (DechiffrerDonneesAvec); none when there is none, or when this base
    // answers call by call only.
    virtual RefPtr<IChiffreur> ChiffreurDechiffrementDonnees(int32_t, TypeSensibiliteDonnees) { return {}; }
    // The cipher ChiffrerDonnees enciphers with, for a writer that enciphers where the bytes go
    // (IChiffreur::ChiffrerVers); none when this base answers call by call only.
    virtual RefPtr<IChiffreur> ChiffreurChiffrementDonnees(TypeSensibiliteDonnees) { return {}; }
    // The same without a reference, for a use at once, before anything can change the secret (a
    // table writing a record); nil: ask ChiffreurChiffrementDonnees.
    virtual IChiffreur* ChiffreurChiffrementSansReference(TypeSensibiliteDonnees) { return nullptr; }
};

// What DechiffrerDonneesDans does with the cipher it found: raises "Échec de l'opération de
// chiffrement" for a block that does not decipher.
void DechiffrerDonneesAvec(IChiffreur* AChiffreur, const QByteArray& AChiffre, QByteArray& AClair);

class TGestionSecretChiffrementSymetrique
    : public TAvecInterfaces<TObjetInterfacable, IGestionSecretChiffrementSymetrique>
{
    VW_CLASS(TGestionSecretChiffrementSymetrique, TObjetInterfacable)
public:
    // Data of bases without a secret of their own read with the built-in legacy cipher; a new
    // secret is generated.
    explicit TGestionSecretChiffrementSymetrique(IGestionChiffrementAsymSecretChiffrementSymetrique* AGestionAsym);
    // Data read with AES-CBC over the MD5 of the scrambled key material and the scrambled IV; a
    // new secret is generated.
    TGestionSecretChiffrementSymetrique(IGestionChiffrementAsymSecretChiffrementSymetrique* AGestionAsym,
                                        const QByteArray& AMateriauCleBrouille, const QByteArray& AVecteurBrouille);
    // A stored block (none: nothing loaded), opened through the cache when it holds the same secret.
    TGestionSecretChiffrementSymetrique(IGestionChiffrementAsymSecretChiffrementSymetrique* AGestionAsym,
                                        const QByteArray& ABlocSecret, TypeStrategieCertificatChiffrement AStrategie,
                                        IGestionSecretChiffrementSymetrique* ACache);
    TGestionSecretChiffrementSymetrique(IGestionChiffrementAsymSecretChiffrementSymetrique* AGestionAsym,
                                        TypeStrategieCertificatChiffrement AStrategie);

    QByteArray EnregistrerSecret(TDateTime ADateFinSupport, TypeStrategieCertificatChiffrement AStrategie,
                                 uint32_t AOptions) override;
    TypeEmpreinteSha256 GetEmpreinteSecret() override { return FEmpreinteSecret; }
    RefPtr<IChiffreur> GetChiffreurPrecedent(TypeSensibiliteDonnees ASensibilite) override;
    RefPtr<IChiffreur> GetChiffreurEnVigueur(TypeSensibiliteDonnees ASensibilite) override;
    IChiffreur* ChiffreurSansReference(bool APrecedent, TypeSensibiliteDonnees ASensibilite) override;
    bool ChangementEnAttente() override;
    void OublierChiffreursPrecedents() override;
    void GetBlocs(QByteArray& ABlocClient, QByteArray& ABlocSupport, QByteArray& ABourrage,
                  TypeEmpreinteSha1& AInfoCertificat) override;
    bool NecessiteRechiffrement(TypeStrategieCertificatChiffrement AStrategie) override;
    void RecrireSecretDansFlux(TStream& ASource, TStream& ADestination, TypeStrategieCertificatChiffrement AStrategie,
                               TDateTime ADateFinSupport) override;
    bool MettreAJourSecretDansFlux(TStream& AFlux, TypeStrategieCertificatChiffrement AStrategie,
                                   TDateTime ADateFinSupport, bool ATolererAbsenceCanary) override;

    // The position just after the first marker of the stream, -1 when none.
    static int64_t ChercherCanary(TStream& AFlux);

private:
    void Initialiser(IGestionChiffrementAsymSecretChiffrementSymetrique* AGestionAsym);
    void GenererNouveauSecret(TypeStrategieCertificatChiffrement AStrategie);
    // Raises "La version du secret de chiffrement (%d) est inconnue" for another version.
    void ChargerSecret(const QByteArray& ABloc, IGestionSecretChiffrementSymetrique* ACache, bool AVerifierAge,
                       bool& ARenouvellementNecessaire);
    void CompleterChiffreursEnVigueur();

    RefPtr<IGestionChiffrementAsymSecretChiffrementSymetrique> FGestionAsym;
    bool                  FRegenerationAutorisee = false;
    int32_t               FAgeMaximal = 0;   // seconds
    bool                  FSupport = false;
    TypeEmpreinteSha256   FEmpreinteSecret;
    QByteArray            FBlocClient;
    QByteArray            FBlocSupport;
    QByteArray            FBourrage;
    TypeEmpreinteSha1     FInfoCertificat;
    TypeTableauChiffreurs FChiffreursPrecedents;
    TypeTableauChiffreurs FChiffreursEnVigueur;
};

class TChiffreurBase : public TAvecInterfaces<TObjetInterfacable, IFournisseurChiffreurs, IChiffreurBase>
{
    VW_CLASS(TChiffreurBase, TObjetInterfacable)
public:
    TChiffreurBase() : inherited(true) {}

    RefPtr<IChiffreur> GetChiffreurNormal(bool APrecedent) override
    {
        return GetChiffreur(APrecedent ? 0 : 1, TypeSensibiliteDonnees::SD_Normale);
    }
    RefPtr<IChiffreur> GetChiffreurSensible(bool APrecedent) override
    {
        return GetChiffreur(APrecedent ? 0 : 1, TypeSensibiliteDonnees::SD_Sensible);
    }
    IChiffreur* ChiffreurSansReference(bool ASensible, bool APrecedent) override
    {
        return FGestionSecret ? FGestionSecret->ChiffreurSansReference(
                                    APrecedent, ASensible ? TypeSensibiliteDonnees::SD_Sensible : TypeSensibiliteDonnees::SD_Normale)
                              : nullptr;
    }

    void SetGestionSecret(IGestionSecretChiffrementSymetrique* AGestion) override { FGestionSecret = AGestion; }
    RefPtr<IGestionSecretChiffrementSymetrique> GetGestionSecret() override { return FGestionSecret; }
    bool ChangementDeSecretEnAttente() override;
    RefPtr<IChiffreur> GetChiffreur(int32_t AMode, TypeSensibiliteDonnees ASensibilite) override;
    void OublierChiffreursPrecedents() override;
    QByteArray DechiffrerDonnees(const QByteArray& AChiffre, int32_t AMode, TypeSensibiliteDonnees ASensibilite) override;
    QByteArray ChiffrerDonnees(const QByteArray& AClair, TypeSensibiliteDonnees ASensibilite) override;
    // Deciphers into AClair's own room when it is large enough.
    void DechiffrerDonneesDans(const QByteArray& AChiffre, int32_t AMode, TypeSensibiliteDonnees ASensibilite,
                               QByteArray& AClair) override;
    RefPtr<IChiffreur> ChiffreurDechiffrementDonnees(int32_t AMode, TypeSensibiliteDonnees ASensibilite) override;
    RefPtr<IChiffreur> ChiffreurChiffrementDonnees(TypeSensibiliteDonnees ASensibilite) override
    {
        return GetChiffreur(1, ASensibilite);
    }
    IChiffreur* ChiffreurChiffrementSansReference(TypeSensibiliteDonnees ASensibilite) override
    {
        return FGestionSecret ? FGestionSecret->ChiffreurSansReference(false, ASensibilite) : nullptr;
    }

private:
    // The cipher of the data as stored (mode 0, else the one in force) or in force (mode 1).
    RefPtr<IChiffreur> ChiffreurDechiffrement(int32_t AMode, TypeSensibiliteDonnees ASensibilite);

    RefPtr<IGestionSecretChiffrementSymetrique> FGestionSecret;
};

// Stored forms of enciphered strings in a base.

struct TypeNetChaineChiffree
{
    QByteArray FValeurChiffree;

    // Enciphered again with the cipher in force while a change of secret is pending.
    TypeChaineChiffree EnChaineChiffree(IChiffreurBase* AChiffreurBase) const;
    // The same with the cipher's answer to ChangementDeSecretEnAttente, asked once for many values.
    TypeChaineChiffree EnChaineChiffree(IChiffreurBase* AChiffreurBase, bool AChangementEnAttente) const;
    // The same into ADestination, AVerifier the library's check of every value read: a value kept
    // as stored (no change pending, no check) is shared inline, without a call.
    void VersChaineChiffree(IChiffreurBase* AChiffreurBase, bool AChangementEnAttente, bool AVerifier,
                            TypeChaineChiffree& ADestination) const
    {
        if (AVerifier || (AChangementEnAttente && !FValeurChiffree.isEmpty()))
            ADestination = EnChaineChiffree(AChiffreurBase, AChangementEnAttente);
        else
            Partager(ADestination.FValeurChiffree, FValeurChiffree);
    }
    static TypeNetChaineChiffree DepuisChaineChiffree(const TypeChaineChiffree& AValeur) { return {AValeur.FValeurChiffree}; }
};

struct TypeNetChaineChiffreeSensible
{
    QByteArray FValeurChiffree;

    // AStockeeCommeNormale: the value was stored as normal data (enciphered with the normal cipher).
    TypeChaineChiffreeSensible EnChaineChiffreeSensible(IChiffreurBase* AChiffreurBase, bool AStockeeCommeNormale) const;
    TypeChaineChiffreeSensible EnChaineChiffreeSensible(IChiffreurBase* AChiffreurBase, bool AStockeeCommeNormale,
                                                        bool AChangementEnAttente) const;
    // The same into ADestination, as TypeNetChaineChiffree::VersChaineChiffree; a value stored as
    // normal data is enciphered again as sensitive.
    void VersChaineChiffreeSensible(IChiffreurBase* AChiffreurBase, bool AStockeeCommeNormale, bool AChangementEnAttente,
                                    bool AVerifier, TypeChaineChiffreeSensible& ADestination) const
    {
        if (AVerifier || ((AStockeeCommeNormale || AChangementEnAttente) && !FValeurChiffree.isEmpty()))
            ADestination = EnChaineChiffreeSensible(AChiffreurBase, AStockeeCommeNormale, AChangementEnAttente);
        else
            Partager(ADestination.FValeurChiffree, FValeurChiffree);
    }
    static TypeNetChaineChiffreeSensible DepuisChaineChiffree(const TypeChaineChiffreeSensible& AValeur)
    {
        return {AValeur.FValeurChiffree};
    }
};

struct TypeNetTelephoneChiffreSensible
{
    TypeNetChaineChiffreeSensible Indicatif;
    TypeNetChaineChiffreeSensible Numero;
};

// The path's folder followed by the trimmed file name without its extension.
QString CheminSansExtension(const QString& AChemin);
// The file mask of the base's users folder.
QString MasqueDossierUtilisateurs(const QString& AChemin);
