#include "CommunProduits/Affichage/boutons/VWPopupMenu.h"

#include "CommunProduits/Affichage/drawing/DPI.h"
#include "CommunProduits/Affichage/drawing/DessinGlyphe.h"
#include "CommunProduits/Affichage/drawing/JeuxCouleurs.h"
#include "CommunProduits/Affichage/html/VWHTMLUtils.h"
#include "application/FichePrincipale.h"
#include "core/Format.h"
#include "core/containers/CollationService.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPainter>
#include <QPixmap>
#include <algorithm>

namespace {

const char* const ProprieteImage = "VWImageIndex";
const char* const ProprieteTag = "VWTag";

// The item whose sub-menu holds the action (a menu's own action at the top of a tree).
QAction* ItemParent(const QAction* AItem)
{
    for (QObject* o : AItem->associatedObjects())
        if (auto* menu = qobject_cast<QMenu*>(o)) return menu->menuAction() != AItem ? menu->menuAction() : nullptr;
    return nullptr;
}

bool ACliqueOuSousItems(const QAction* AItem)
{
    if (!SousItems(AItem).isEmpty()) return true;
    const auto* item = dynamic_cast<const TMenuItem*>(AItem);
    return item && item->OnClick;
}

int32_t ComparerCaptions(const QString& A, const QString& B)
{
    return CompareStringW(WinLocale::LOCALE_USER_DEFAULT, WinLocale::NORM_IGNORECASE,
                                     reinterpret_cast<const char16_t*>(A.utf16()), static_cast<int32_t>(A.size()),
                                     reinterpret_cast<const char16_t*>(B.utf16()), static_cast<int32_t>(B.size()));
}

void LignesHTML(const QList<QAction*>& AItems, int32_t AProfondeur, bool AParentCache, QString& AHtml)
{
    for (qsizetype i = 0; i < AItems.size(); ++i) {
        const QAction* item = AItems[i];
        const QList<QAction*> sous = SousItems(item);
        const bool cache = AParentCache || !item->isVisible();
        QString style = Format(QStringLiteral("padding-left: %dpx;"), AProfondeur * 20);
        if (!ACliqueOuSousItems(item)) style += QStringLiteral("text-align: center; font-weight: bold;");
        if (cache)
            style += QStringLiteral("color: red;");
        else if (!item->isEnabled())
            style += QStringLiteral("color: gray;");
        if (AHtml.isEmpty()) style += QStringLiteral("border-top: 1px;");
        QString texte;
        if (item->isSeparator()) {
            texte = QStringLiteral("-----------------");
        } else {
            texte = item->text();
            if (const qsizetype et = texte.indexOf(QLatin1Char('&')); et >= 0) texte.remove(et, 1);
            texte = TexteVersHTML(texte);
        }
        QString bloc = QStringLiteral("border-color: gray; padding-left: 5px; padding-right: 5px;");
        bloc += (i == AItems.size() - 1 || !sous.isEmpty()) ? QStringLiteral("border-width: 0 1 1 1px;")
                                                             : QStringLiteral("border-width: 0 1 0 1px;");
        QString ligne = QStringLiteral("<td style=\"%1\"><div style=\"%2\">%3</div></td>").arg(style, bloc, texte);
        if (!item->shortcut().isEmpty())
            ligne += QStringLiteral("<td>%1</td>").arg(TexteVersHTML(item->shortcut().toString(QKeySequence::NativeText)));
        AHtml += QStringLiteral("<tr>%1</tr>").arg(ligne);
        if (!sous.isEmpty()) LignesHTML(sous, AProfondeur + 1, cache, AHtml);
    }
}

} // namespace

int32_t IndexImage(const QAction* AItem)
{
    const QVariant v = AItem->property(ProprieteImage);
    return v.isValid() ? v.toInt() : -1;
}

void SetIndexImage(QAction* AItem, int32_t AIndex)
{
    AItem->setProperty(ProprieteImage, AIndex);
}

int32_t TagItem(const QAction* AItem)
{
    return AItem->property(ProprieteTag).toInt();
}

void SetTagItem(QAction* AItem, int32_t ATag)
{
    AItem->setProperty(ProprieteTag, ATag);
}

QList<QAction*> SousItems(const QAction* AItem)
{
    const QMenu* menu = AItem->menu();
    return menu ? menu->actions() : QList<QAction*>();
}

// TVWPopupMenu

TVWPopupMenu::TVWPopupMenu(QWidget* AOwner) : QMenu(AOwner) {}

TVWPopupMenu::~TVWPopupMenu() = default;

void TVWPopupMenu::Popup(int32_t AX, int32_t AY)
{
    if (OnInitBeforePopup) OnInitBeforePopup(this);
    try {
        ExecuterPopup(QPoint(AX, AY));
    } catch (...) {
        DoPopupClosed();
        throw;
    }
    DoPopupClosed();
}

void TVWPopupMenu::DoPopupClosed()
{
    if (OnPopupClosed) OnPopupClosed(this);
}

void TVWPopupMenu::ExecuterPopup(const QPoint& APoint)
{
    exec(APoint);
}

void TVWPopupMenu::AppliquerIcone(QAction* AItem) const
{
    const int32_t index = IndexImage(AItem);
    if (FImages && index >= 0 && index < FImages->size())
        AItem->setIcon(FImages->at(index));
    else
        AItem->setIcon(QIcon());
}

TGraphic* TVWPopupMenu::AjouterBitmap(TGraphic ABitmap)
{
    FBitmaps.push_back(std::make_unique<TGraphic>(std::move(ABitmap)));
    return FBitmaps.back().get();
}

// TMenuContextuelItem

TMenuContextuelItem::TMenuContextuelItem(QAction* AMenuItem, uint32_t AGroupe, uint32_t ARang, int32_t AImageInd,
                                         int32_t AImageEna, const QString& ACaption)
    : FMenuItem(AMenuItem), FGroupe(AGroupe), FCaption(ACaption), FImageInd(AImageInd), FImageEna(AImageEna),
      FRang(ARang)
{
}

QString TMenuContextuelItem::Caption() const
{
    if (!FCaption.isEmpty() || !FMenuItem) return FCaption;
    return FMenuItem->text();
}

bool TMenuContextuelItem::Visible() const
{
    return FMenuItem && FMenuItem->isVisible();
}

void TMenuContextuelItem::SetVisible(bool AValeur)
{
    if (FMenuItem) FMenuItem->setVisible(AValeur);
}

bool TMenuContextuelItem::Enabled() const
{
    return FMenuItem && FMenuItem->isEnabled();
}

void TMenuContextuelItem::SetEnabled(bool AValeur)
{
    if (FMenuItem) FMenuItem->setEnabled(AValeur);
}

// TListeMenuContextuelItem

TMenuContextuelItem* TListeMenuContextuelItem::Ajouter(QAction* AMenuItem, uint32_t AGroupe, uint32_t ARang,
                                                       const QString& ACaption, int32_t AImageInd, int32_t AImageEna)
{
    FElements.push_back(std::make_unique<TMenuContextuelItem>(AMenuItem, AGroupe, ARang, AImageInd, AImageEna, ACaption));
    return FElements.back().get();
}

void TListeMenuContextuelItem::Trier(
    const std::function<bool(const TMenuContextuelItem*, const TMenuContextuelItem*)>& AAvant)
{
    std::stable_sort(FElements.begin(), FElements.end(),
                     [&](const auto& A, const auto& B) { return AAvant(A.get(), B.get()); });
}

// TMenuContextuel

TMenuContextuel::TMenuContextuel(TVWPopupMenu* APopupMenu) : inherited(true), FPopupMenu(APopupMenu)
{
    if (FPopupMenu) FPopupMenu->OnInitBeforePopup = TNotifyEvent::De<&TMenuContextuel::Construire>(this);
}

TMenuContextuel::~TMenuContextuel()
{
    if (FPopupMenu && FPopupMenu->OnInitBeforePopup == TNotifyEvent::De<&TMenuContextuel::Construire>(this))
        FPopupMenu->OnInitBeforePopup = TNotifyEvent();
}

TMenuContextuelItem* TMenuContextuel::Ajouter(QAction* AMenuItem, uint32_t AGroupe, uint32_t ARang)
{
    const uint32_t rang = ARang == 0 ? static_cast<uint32_t>(FElements.Count()) : ARang;
    return FElements.Ajouter(AMenuItem, AGroupe, rang, QString(), -1, -1);
}

void TMenuContextuel::ViderMenu()
{
    FPopupMenu->clear();
    for (const QPointer<QMenu>& m : FSousMenus) delete m.data();
    FSousMenus.clear();
}

void TMenuContextuel::Construire(QObject*)
{
    if (!FPopupMenu) return;
    // The main form may prepare the screens' items first; it answers before the rebuild.
    if (QWidget* principale = FichePrincipale()) {
        QEvent evenement(EvenementAvantMenuContextuel());
        QCoreApplication::sendEvent(principale, &evenement);
    }
    ViderMenu();
    FElements.Trier([](const TMenuContextuelItem* A, const TMenuContextuelItem* B) {
        if (A->FGroupe != B->FGroupe) return A->FGroupe < B->FGroupe;
        if (A->FRang != B->FRang) return A->FRang < B->FRang;
        return ComparerCaptions(A->Caption(), B->Caption()) == WinLocale::CSTR_LESS_THAN;
    });
    if (SurAvantConstruction) SurAvantConstruction(this);
    if (!FPopupMenu->Images()) FPopupMenu->SetImages(FElements.FImageList);
    for (int32_t i = 0; i < FElements.Count(); ++i) {
        TMenuContextuelItem* e = FElements.GetElements(i);
        if (!e->FMenuItem) continue;   // the screen freed its item
        if (i > 0 && e->FGroupe != FElements.GetElements(i - 1)->FGroupe) FPopupMenu->addSeparator();
        AjouterElement(e);
    }
    if (SurApresConstruction) SurApresConstruction(FPopupMenu);
}

void TMenuContextuel::AjouterElement(TMenuContextuelItem* AElement)
{
    QAction* item = CreerItem(FPopupMenu, AElement->FMenuItem->objectName());
    FPopupMenu->addAction(item);
    CopierItem(AElement->FMenuItem, item);
    item->setText(AElement->Caption());
    AppliquerImage(AElement, item);
}

QAction* TMenuContextuel::CreerItem(QObject* AOwner, const QString& ANom)
{
    return new TMenuItem(ANom, AOwner);
}

QMenu* TMenuContextuel::CreerSousMenu(QAction* AItem)
{
    auto* menu = new QMenu(FPopupMenu);
    FSousMenus.emplace_back(menu);
    AItem->setMenu(menu);
    return menu;
}

void TMenuContextuel::CopierItem(QAction* ASource, QAction* ACible)
{
    ACible->setText(ASource->text());
    ACible->setSeparator(ASource->isSeparator());
    if (auto* cible = dynamic_cast<TMenuItem*>(ACible)) {
        if (const auto* source = dynamic_cast<const TMenuItem*>(ASource))
            cible->OnClick = source->OnClick;
        else
            QObject::connect(cible, &QAction::triggered, ASource, [s = QPointer<QAction>(ASource)] {
                if (s) s->trigger();
            });
    }
    ACible->setVisible(EstVisible(ASource));
    ACible->setEnabled(ASource->isEnabled());
    ACible->setShortcut(ASource->shortcut());
    SetIndexImage(ACible, IndexImage(ASource));
    SetTagItem(ACible, TagItem(ASource));
    if (!ASource->icon().isNull()) ACible->setIcon(ASource->icon());
    const QList<QAction*> sous = SousItems(ASource);
    if (sous.isEmpty()) return;
    QMenu* menu = CreerSousMenu(ACible);
    for (QAction* s : sous) {
        QAction* fils = CreerItem(menu, s->objectName());
        menu->addAction(fils);
        CopierItem(s, fils);
        if (FPopupMenu && IndexImage(fils) >= 0) FPopupMenu->AppliquerIcone(fils);
    }
}

bool TMenuContextuel::EstVisible(const QAction* AItem)
{
    if (!AItem->isVisible()) return false;
    int32_t garde = 0;
    for (const QAction* p = ItemParent(AItem); p && garde < 64; p = ItemParent(p), ++garde)
        if (!p->isVisible() || !p->isEnabled()) return false;
    return true;
}

void TMenuContextuel::AppliquerImage(TMenuContextuelItem* AElement, QAction* AItem)
{
    SetIndexImage(AItem, AElement->FImageInd != -1 ? AElement->FImageInd : IndexImage(AElement->FMenuItem));
    if (IndexImage(AItem) >= 0 && !AElement->FMenuItem->isEnabled()) SetIndexImage(AItem, AElement->FImageEna);
    FPopupMenu->AppliquerIcone(AItem);
}

QString MenuVersHTML(const QMenu* APopupMenu)
{
    return APopupMenu ? ItemsVersHTML(APopupMenu->actions()) : QString();
}

QString ItemsVersHTML(const QList<QAction*>& AItems)
{
    QString lignes;
    LignesHTML(AItems, 0, false, lignes);
    if (lignes.isEmpty()) return QString();
    return QStringLiteral("<table cellpadding=\"0\">") + lignes + QStringLiteral("</table>");
}

TGraphic GlypheMenuVersBitmap(const TypeInfoChar& AGlyphe)
{
    const int32_t cote = HauteurCocheMenu();
    TGraphic bitmap = BitmapInfoChar(AGlyphe, TSize{cote, cote}, CouleurMenu());
    // Opaque: the menu colour stays behind the glyph.
    QImage image = bitmap.Image().convertToFormat(QImage::Format_ARGB32);
    QImage fond(image.size(), QImage::Format_ARGB32);
    const TColor c = ColorToRGB(CouleurMenu());
    fond.fill(QColor(GetRValue(c), GetGValue(c), GetBValue(c)));
    {
        QPainter p(&fond);
        p.drawImage(0, 0, image);
    }
    bitmap.SetImage(fond.convertToFormat(QImage::Format_RGB32));
    return bitmap;
}
