#include "CommunProduits/Affichage/drawing/MesuresPolice.h"

#include "CommunProduits/Affichage/drawing/FontMapping.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QThread>
#include <memory>

namespace {

// Bounds of what is kept: a table that is full is emptied, and longer texts are not kept
// (cell texts of journals can be long and are rarely drawn twice).
constexpr qsizetype MaxPolicesGardees = 256;
constexpr qsizetype MaxReponsesParTable = 512;
constexpr qsizetype MaxLongueurGardee = 256;

struct TMemoirePolices
{
    QCoreApplication*                                  Application = nullptr;
    QHash<TClePolice, std::shared_ptr<TMesuresPolice>> Polices;
    // The last font asked for: consecutive questions are nearly always about the same one.
    TClePolice      DerniereCle;
    TMesuresPolice* Derniere = nullptr;
};

TMemoirePolices*& Memoire()
{
    static TMemoirePolices* memoire = nullptr;
    return memoire;
}

void DetruireMemoire()
{
    delete Memoire();
    Memoire() = nullptr;
}

// Made on the first question of the application's thread; Qt fonts must not outlive the
// application, so its end destroys it, and a change of the font database empties it.
TMemoirePolices* MemoireDuFil()
{
    QCoreApplication* application = QCoreApplication::instance();
    if (!qobject_cast<QGuiApplication*>(application) || QThread::currentThread() != application->thread())
        return nullptr;
    TMemoirePolices*& memoire = Memoire();
    if (memoire && memoire->Application != application)
        DetruireMemoire();
    if (!memoire) {
        memoire = new TMemoirePolices;
        memoire->Application = application;
        qAddPostRoutine(DetruireMemoire);
        QObject::connect(static_cast<QGuiApplication*>(application), &QGuiApplication::fontDatabaseChanged,
                         application, [] { OublierMesuresPolices(); });
    }
    return memoire;
}

template <typename K, typename V>
void Garder(QHash<K, V>& ATable, const K& ACle, const V& AValeur)
{
    if (ATable.size() >= MaxReponsesParTable)
        ATable.clear();
    ATable.insert(ACle, AValeur);
}

} // namespace

size_t qHash(const TClePolice& ACle, size_t ASeed)
{
    return qHashMulti(ASeed, ACle.Nom, ACle.Hauteur, ACle.Style);
}

size_t qHash(const TCleMiseEnPage& ACle, size_t ASeed)
{
    return qHashMulti(ASeed, ACle.Texte, ACle.Format, ACle.Largeur, ACle.Hauteur);
}

TClePolice ClePolice(const TFont& APolice)
{
    uint8_t style = 0;
    const TFontStyle styles[] = {TFontStyle::fsBold, TFontStyle::fsItalic, TFontStyle::fsUnderline,
                                 TFontStyle::fsStrikeOut};
    for (size_t i = 0; i < std::size(styles); ++i)
        if (APolice.Style.Contient(styles[i]))
            style |= uint8_t(1u << i);
    return {APolice.Name, APolice.Height, style};
}

TMesuresPolice::TMesuresPolice(const TFont& APolice)
    : FPolice(ConstruirePolice(APolice)), FMetriques(FPolice)
{
}

TSize TMesuresPolice::Etendue(const QString& ATexte)
{
    const auto it = FEtendues.constFind(ATexte);
    if (it != FEtendues.constEnd())
        return *it;
    const TSize t{int32_t(FMetriques.horizontalAdvance(ATexte)), int32_t(FMetriques.height())};
    if (ATexte.size() <= MaxLongueurGardee)
        Garder(FEtendues, ATexte, t);
    return t;
}

const TLigneGardee* TMesuresPolice::Ligne(const QString& ATexte, int32_t ADpi, Qt::LayoutDirection ASens)
{
    QHash<QString, std::shared_ptr<TLigneGardee>>& lignes = FLignes[ADpi * 4 + int32_t(ASens)];
    if (const auto it = lignes.constFind(ATexte); it != lignes.constEnd())
        return it->get();
    // On a device of another resolution the painter makes another font of ours.
    if (ATexte.size() > MaxLongueurGardee || ADpi != qRound(FMetriques.fontDpi()))
        return nullptr;
    for (const QChar c : ATexte)
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            return nullptr;
    auto ligne = std::make_shared<TLigneGardee>(ATexte, FPolice);
    QTextLayout& disposition = ligne->Disposition;
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setTextDirection(ASens);
    disposition.setTextOption(option);
    disposition.setCacheEnabled(true);
    disposition.beginLayout();
    disposition.createLine();
    disposition.endLayout();
    ligne->DecalageHaut = FMetriques.ascent() - disposition.lineAt(0).ascent();
    Garder(lignes, ATexte, ligne);
    return ligne.get();
}

TRect TMesuresPolice::Encre(const QString& ATexte)
{
    const auto it = FEncres.constFind(ATexte);
    if (it != FEncres.constEnd())
        return *it;
    const TRect r = EncreTexteQFont(FPolice, ATexte);
    if (ATexte.size() <= MaxLongueurGardee)
        Garder(FEncres, ATexte, r);
    return r;
}

std::optional<TAjustementPolice> TMesuresPolice::Ajustement(int32_t ALargeur, const QString& ATexte) const
{
    const auto it = FAjustements.constFind(qMakePair(ALargeur, ATexte));
    if (it == FAjustements.constEnd())
        return std::nullopt;
    return *it;
}

void TMesuresPolice::GarderAjustement(int32_t ALargeur, const QString& ATexte, const TAjustementPolice& AAjustement)
{
    if (ATexte.size() <= MaxLongueurGardee)
        Garder(FAjustements, qMakePair(ALargeur, ATexte), AAjustement);
}

std::shared_ptr<const TMiseEnPageTexte> TMesuresPolice::MiseEnPage(const TCleMiseEnPage& ACle) const
{
    const auto it = FMisesEnPage.constFind(ACle);
    return it == FMisesEnPage.constEnd() ? nullptr : *it;
}

void TMesuresPolice::GarderMiseEnPage(const TCleMiseEnPage& ACle, std::shared_ptr<const TMiseEnPageTexte> AMiseEnPage)
{
    if (ACle.Texte.size() <= MaxLongueurGardee)
        Garder(FMisesEnPage, ACle, std::move(AMiseEnPage));
}

TMesuresPolice* MesuresPolice(const TFont& APolice)
{
    TMemoirePolices* memoire = MemoireDuFil();
    if (!memoire)
        return nullptr;
    if (memoire->Derniere && memoire->DerniereCle.Hauteur == APolice.Height && memoire->DerniereCle.Nom == APolice.Name
        && memoire->DerniereCle == ClePolice(APolice))
        return memoire->Derniere;
    TClePolice cle = ClePolice(APolice);
    auto it = memoire->Polices.find(cle);
    if (it == memoire->Polices.end()) {
        if (memoire->Polices.size() >= MaxPolicesGardees)
            memoire->Polices.clear();
        it = memoire->Polices.insert(cle, std::make_shared<TMesuresPolice>(APolice));
    }
    memoire->Derniere = it->get();
    memoire->DerniereCle = std::move(cle);
    return memoire->Derniere;
}

bool MesuresGardeesPour(const TCanvas& ACanvas)
{
    return ACanvas.HandleAllocated();
}

void OublierMesuresPolices()
{
    if (TMemoirePolices* memoire = MemoireDuFil()) {
        memoire->Polices.clear();
        memoire->Derniere = nullptr;
    }
}
