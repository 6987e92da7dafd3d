#pragma once
// The commands that act on the articles of a persisted table: "MA" creates or modifies one
// article (its identifier and file record, enciphered as the table stores it), "SB" deletes
// several articles named by their identifiers.
#include "database/base/NetXi.h"
#include <memory>

// A command whose target is always a persisted table.
class TCommandeModificationArticle : public TCommandeModification
{
    VW_CLASS(TCommandeModificationArticle, TCommandeModification)
public:
    TCommandeModificationArticle()
        : TCommandeModification(nullptr, {TypeActionCommandeSerialisee::ACS_EcritureDansFichier,
                                          TypeActionCommandeSerialisee::ACS_DiffusionClient}) {}
    explicit TCommandeModificationArticle(TNetXi* ACible)
        : TCommandeModification(ACible, {TypeActionCommandeSerialisee::ACS_EcritureDansFichier,
                                         TypeActionCommandeSerialisee::ACS_DiffusionClient}) {}

    // The target of a command read must be a persisted table.
    void LireContenu(IFormatter* AFormateur, IContexteSerialisation* AContexte) override;
    virtual RefPtr<IResultat> Executer(TNetXi* ATable) = 0;

    TNetXi* Table() const { return static_cast<TNetXi*>(FCible); }

protected:
    // LireContenu with the formatter as a command flow's (or nil).
    void LireCibleTable(IFormatter* AFormateur, IContexteSerialisation* AContexte, TFormateurFluxCommandes* AFlux);

private:
    // The class of the last target found to be a table: a flow names the same few again and again.
    TClass FClasseCibleTable = nullptr;
};

// One article: its identifier and its file record.
class TArticleNetXiSerialise : public TObjetSerialisable
{
    VW_CLASS(TArticleNetXiSerialise, TObjetSerialisable)
public:
    // ANumero 0: an empty article, to be read.
    TArticleNetXiSerialise(TNetXi* ATable, uint32_t ANumero);
    ~TArticleNetXiSerialise() override;

    void Serialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;
    void Deserialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;
    void EcrireContenu(IFormatter* AFormateur, IContexteSerialisation* AContexte);
    void LireContenu(IFormatter* AFormateur, IContexteSerialisation* AContexte);

    uint32_t Ident() const { return FIdent; }
    TConteneurParametre* Enregistrement() const { return FEnregistrement; }
    // Prepares the article of number ANumero again, in a record taken anew from the table.
    void Preparer(uint32_t ANumero);
    // Gives the record back to the table (its values cleared) until the next Preparer.
    void RendreEnregistrement();

private:
    TNetXi* FTable;   // not owned
    TConteneurParametre* FEnregistrement;
    uint32_t FIdent = 0;
};

// "MA": kind 0 creates, kind 1 modifies.
class TCommandeModificationArticleElementaire : public TCommandeModificationArticle
{
    VW_OBJET_SERIALISABLE(TCommandeModificationArticleElementaire, TCommandeModificationArticle)
public:
    TCommandeModificationArticleElementaire() = default;
    TCommandeModificationArticleElementaire(TNetXi* ATable, uint8_t AGenre, uint32_t ANumero);
    ~TCommandeModificationArticleElementaire() override;

    static RefPtr<IMetaInfo> GetMetaInfo();
    void EcrireContenu(IFormatter* AFormateur, IContexteSerialisation* AContexte) override;
    // EcrireContenu into a formatter known to be a binary one (a command flow's).
    void EcrireContenuBinaire(IFormatter* AFormateur, IContexteSerialisation* AContexte);
    // Keeps the article's bytes; they are decoded on first use.
    void LireContenu(IFormatter* AFormateur, IContexteSerialisation* AContexte) override;
    RefPtr<IResultat> Executer(TNetXi* ATable) override;
    // A command read gives its record back to its table and drops its bytes.
    bool PreparerRelecture() override;

    uint8_t GetGenre() const { return FGenre; }
    void SetGenre(uint8_t AGenre) { FGenre = AGenre; }
    // A command made for writing serves again for another change of its table: AGenre on
    // article ANumero, as a new command would be made; Rendre gives its record back meanwhile.
    void Preparer(uint8_t AGenre, uint32_t ANumero);
    void Rendre();
    // The data of the file record.
    const void* GetEnregistrement();
    uint32_t GetIdent();
    bool ArticleDecode() const { return FArticle != nullptr || FArticleLu; }

private:
    void DecoderArticle(bool AAnnoncer = false);
    void RendreArticleLu();
    void EcrireArticle(IFormatter* AFormateur, IContexteSerialisation* AContexte);

    uint8_t FGenre = 0;
    std::unique_ptr<TArticleNetXiSerialise, FreeObjectDeleter> FArticle;   // made for writing
    // A command made for writing writes its table's name again and again: the bytes of the last
    // name written, in its encoding.
    bool FNomEcritConnu = false;
    QString FNomEcrit;
    QStringConverter::Encoding FEncodageNomEcrit = QStringConverter::Utf8;
    QByteArray FOctetsNomEcrit;
    // The article decoded from the bytes read: its identifier and its record, taken from the
    // table and given back when the command goes (every replayed change makes one).
    bool FArticleLu = false;
    uint32_t FIdentLu = 0;
    TConteneurParametre* FEnregistrementLu = nullptr;
    // The article's bytes as read, until they are decoded: their own copy, or a view on the
    // bytes of the flow being replayed, which FSourceBloc keeps. A replay reads its commands
    // again and again from one flow under one context: FSourceBloc and FContexte then stay
    // until the command is read from another flow or goes (at the replay's end).
    bool FBlocLu = false;
    QByteArray FBloc;
    QByteArray FSourceBloc;
    QStringConverter::Encoding FEncodage = QStringConverter::Utf8;
    RefPtr<IContexteSerialisation> FContexte;
};

// "SB": the identifiers are taken when the command is made, while the articles still exist.
class TCommandeSuppressionArticles : public TCommandeModificationArticle
{
    VW_OBJET_SERIALISABLE(TCommandeSuppressionArticles, TCommandeModificationArticle)
public:
    TCommandeSuppressionArticles() = default;
    // Raises EExceptionArticleInexistant for a number without article.
    TCommandeSuppressionArticles(TNetXi* ATable, std::span<const uint32_t> ANumeros);

    static RefPtr<IMetaInfo> GetMetaInfo();
    void EcrireContenu(IFormatter* AFormateur, IContexteSerialisation* AContexte) override;
    // Identifiers without article are dropped, a repeated one is kept once.
    void LireContenu(IFormatter* AFormateur, IContexteSerialisation* AContexte) override;
    RefPtr<IResultat> Executer(TNetXi* ATable) override;

    const QList<uint32_t>& Numeros() const { return FNumeros; }

private:
    QList<uint32_t> FNumeros;
    QList<uint32_t> FIdents;
};
