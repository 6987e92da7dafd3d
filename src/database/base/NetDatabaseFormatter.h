#pragma once
// The layout of a base file: a file header, a base header with the marker and the key block,
// the base parameters ("PARAM"), one block per persisted item ("DATA") and the modification
// commands appended after the last full save ("CMD"). Reads the older layouts 1.0 to 1.5 too,
// builds the map of a file and rewrites a file from its map.
#include "database/base/NetFormatter.h"

// The class-level side of the base-file formatters: a descendant changes the signature and the
// expected product.
class TClasseNetDatabaseFormatter : public TClasseNetFormatter
{
public:
    virtual bool AGestionEnteteNetBase() const { return true; }
    virtual uint16_t GetSignature() const { return 0; }
    virtual TypeClasseFormatSerialisation ClasseFormatCommandes() const { return TFSFichierCommandes::Classe(); }
    bool SignatureValide(uint16_t ASignature, const QString&, IFormatter*) const override
    {
        return ASignature == GetSignature();
    }
};

struct INetFormatterMonoFichier : virtual IInterface
{
    VW_INTERFACE(INetFormatterMonoFichier, "{D8AE344D-0C41-4DD1-A594-E9D5D837969B}")
    virtual RefPtr<IResultat> LireEnteteAvecSquelette(uint8_t AMode, TConstructeurSquelette* AConstructeur,
                                                      bool AEnteteSeule) = 0;
    virtual RefPtr<IResultat> LireNetDonneeAvecSquelette(TCustomNetDonnee*& ADonnee, TConstructeurSquelette* AConstructeur) = 0;
    virtual RefPtr<IResultat> LireCommandeAvecSquelette(TCommandeModification*& ACommande,
                                                        TConstructeurSquelette* AConstructeur) = 0;
    // Owned by the caller.
    virtual TSqueletteNetFichier* ConstruireSquelette(IDecoupeurDonneesBrutes* ADecoupeur) = 0;
    virtual void EcrireDepuisSquelette(TSqueletteNetFichier* ASquelette, IFormatter* ADestination,
                                       const QStringList& AExclus, TypeGenresElementSquelette AGenres) = 0;
};

class TNetDatabaseFormatter : public TAvecInterfaces<TNetFormatter, INetFormatterMonoFichier>
{
    VW_CLASS(TNetDatabaseFormatter, TNetFormatter)
public:
    using inherited::inherited;

    RefPtr<IResultat> LireEntete(uint8_t AMode) override { return LireEnteteAvecSquelette(AMode, nullptr, false); }
    bool NetDonneeSuivante() override;
    RefPtr<IResultat> LireNetDonnee(TCustomNetDonnee*& ADonnee) override { return LireNetDonneeAvecSquelette(ADonnee, nullptr); }
    // Goes through the framed batches and the unframed blocks of older files. A batch is replayed
    // only once its frame checks whole. In a file (FinAvecLeFlux), anything else stops the
    // commands: when no valid batch follows, it is the tail of an interrupted append
    // (PositionCommandeIncomplete); otherwise the file is damaged there (PositionEndommagee). In a
    // stream, what is not a block is what follows the base, as before: a block cut short is the
    // incomplete end.
    bool CommandeSuivante() override;
    // The bytes of the base end with the stream's (a file, or a whole copy of one): true over a
    // file stream.
    void SetFinAvecLeFlux(bool AValeur) { FFinAvecLeFlux = AValeur; }
    RefPtr<IResultat> LireCommande(TCommandeModification*& ACommande) override
    {
        return LireCommandeAvecSquelette(ACommande, nullptr);
    }
    RefPtr<IResultat> EcrireEntete(uint8_t AMode, double AValeur) override;
    RefPtr<IResultat> EcrireNetDonnee(TCustomNetDonnee* ADonnee) override;
    RefPtr<IResultat> EcrireCommande(TCommandeModification* ACommande) override;
    int32_t LireInfosEntete(uint8_t AMode, TypeVersion& AVersion, TypeProduitVelloriaWorks& AProduitAttendu,
                            RefPtr<IGestionSecretChiffrementSymetrique>& AGestionSecret) override;

    RefPtr<IResultat> LireEnteteAvecSquelette(uint8_t AMode, TConstructeurSquelette* AConstructeur, bool AEnteteSeule) override;
    RefPtr<IResultat> LireNetDonneeAvecSquelette(TCustomNetDonnee*& ADonnee, TConstructeurSquelette* AConstructeur) override;
    RefPtr<IResultat> LireCommandeAvecSquelette(TCommandeModification*& ACommande, TConstructeurSquelette* AConstructeur) override;
    TSqueletteNetFichier* ConstruireSquelette(IDecoupeurDonneesBrutes* ADecoupeur) override;
    void EcrireDepuisSquelette(TSqueletteNetFichier* ASquelette, IFormatter* ADestination, const QStringList& AExclus,
                               TypeGenresElementSquelette AGenres) override;

    const TClasseNetDatabaseFormatter* ClasseBase() const { return static_cast<const TClasseNetDatabaseFormatter*>(FClasse); }
    const TypeVersion& Version() const { return FVersion; }
    TypeProduitVelloriaWorks ProduitEcrivain() const { return FProduitEcrivain; }
    TypeGenreApplicationVelloria GenreEcrivain() const { return FGenreEcrivain; }
    TypePaysDistribution PaysDistribution() const { return FPaysDistribution; }
    const TypeEnteteNetBase& EnteteNetBase() const { return FEnteteNetBase; }
    RefPtr<IGestionSecretChiffrementSymetrique> GestionSecret() const { return FGestionSecret; }
    // Where an incomplete last CMD block starts, -1 when the commands end whole.
    int64_t PositionCommandeIncomplete() const { return FPositionCommandeIncomplete; }
    // Where a damaged block that valid batches follow starts, -1 when none.
    int64_t PositionEndommagee() const { return FPositionEndommagee; }
    // "%s : fichier endommagé à la position %d (bloc de commandes illisible)".
    QString MessageEndommage() const;

    // The frame of a batch of CMD blocks (ConstantesBase::BlocLotCommandes).
    static QByteArray EnteteLot(const QByteArray& ABlocs);

protected:
    void EcrireMetaInfo(IMetaInfo* AMetaInfo) override;
    RefPtr<IMetaInfo> LireMetaInfo() override;

private:
    void LireEnteteVersion(uint8_t AVersion, uint8_t ASousVersion, INetBaseFichier* ABase, uint8_t AMode);
    void LireBlocEcrivainAncien();
    template <typename E>
    E LireEnumere();
    template <typename E>
    void EcrireEnumere(E AValeur);
    int64_t OuvrirTaille();
    void FermerTaille(int64_t APosition);
    // The size read, refused when more than the bytes that remain.
    int32_t LireTailleBloc(const QString& AMessage);
    // The block at APosition does not check: a torn tail or damage (see CommandeSuivante).
    void DefautCommandes(int64_t APosition, bool ACadre);

    TypeVersion FVersion;
    TypeProduitVelloriaWorks FProduitEcrivain = TypeProduitVelloriaWorks::PVW_NONASSIGNE;
    TypeGenreApplicationVelloria FGenreEcrivain = TypeGenreApplicationVelloria::GAV_Indefini;
    TypePaysDistribution FPaysDistribution = TypePaysDistribution::FRANCE;
    TypeEnteteNetBase FEnteteNetBase;
    TypeEnteteNetFichier FEnteteNetFichier;
    RefPtr<IGestionSecretChiffrementSymetrique> FGestionSecret;
    int32_t FNombreNetDonneesLues = 0;
    int64_t FPositionCommandeIncomplete = -1;
    int64_t FPositionEndommagee = -1;
    int64_t FFinLot = -1;   // the end of the batch being read, -1 outside one
    bool FFinAvecLeFlux = false;
};

// The strategy of the key block that a mode byte names.
TypeStrategieCertificatChiffrement StrategieDepuisMode(uint8_t AMode);
