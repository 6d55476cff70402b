// The tree's events, expand marks, images and full expansion.
#include "TRzTreeView.h"

#include "TImageList.h"

#include <QPixmap>
#include <gtest/gtest.h>

using namespace vcl;

namespace {

// Every node carries an expand mark and loads two children on expanding,
// down to depth 3.
struct AlberoPigro {
    TRzTreeView albero;
    TImageList immagini;
    // Counts the nodes filled, not the events: it grows past the child check only.
    int caricati = 0;

    AlberoPigro()
    {
        for (int i = 0; i < 4; ++i)
            immagini.Add(QPixmap(16, 16));
        albero.set_Images(&immagini);
        albero.OnExpanding = [this](QObject*, TTreeNode* nodo, bool&) {
            // A node with children was loaded before; without this return a second expansion would
            // add two more.
            if (nodo->childCount() > 0)
                return;
            ++caricati;
            // The level travels in the node's user data. The root has 0, so its children get 1
            // and, as 1 < 3, a mark of their own; nodes of level 3 get none, which ends the
            // loading.
            const int livello = nodo->data(0, Qt::UserRole).toInt() + 1;
            for (int i = 0; i < 2; ++i)
                TRzTreeView::set_HasChildren(albero.AddChild(nodo, QStringLiteral("n"), livello), livello < 3);
        };
        TRzTreeView::set_HasChildren(albero.AddChild(nullptr, QStringLiteral("radice"), 0), true);
    }
};

TEST(TRzTreeView, ExpandingLoadsANodeOnceAndFullExpandReachesTheLoadedLevels)
{
    AlberoPigro p;
    TTreeNode* radice = p.albero.topLevelItem(0);
    EXPECT_TRUE(TRzTreeView::HasChildren(radice));
    radice->setExpanded(true);
    radice->setExpanded(false);
    radice->setExpanded(true);
    EXPECT_EQ(p.caricati, 1);
    EXPECT_EQ(p.albero.Count(), 3);

    p.albero.FullExpand();
    // Levels 0 to 3 hold 1, 2, 4 and 8 nodes, 15 in all, though only three were loaded before the
    // call.
    EXPECT_EQ(p.albero.Count(), 1 + 2 + 4 + 8);
    EXPECT_FALSE(TRzTreeView::HasChildren(radice->child(0)->child(0)->child(0)));
    p.albero.FullCollapse();
    EXPECT_FALSE(radice->isExpanded());
}

TEST(TRzTreeView, ARefusedCollapseKeepsTheNodeOpenAndImagesFollowTheIndex)
{
    AlberoPigro p;
    TTreeNode* radice = p.albero.topLevelItem(0);
    radice->setExpanded(true);
    p.albero.OnCollapsing = [](QObject*, TTreeNode*, bool& allow) { allow = false; };
    radice->setExpanded(false);
    EXPECT_TRUE(radice->isExpanded());

    // An index of -1 stands for no image, and going back to it must clear the icon too.
    EXPECT_EQ(TRzTreeView::ImageIndex(radice), -1);
    p.albero.set_ImageIndex(radice, 2);
    EXPECT_EQ(TRzTreeView::ImageIndex(radice), 2);
    EXPECT_FALSE(radice->icon(0).isNull());
    p.albero.set_ImageIndex(radice, -1);
    EXPECT_TRUE(radice->icon(0).isNull());
}

} // namespace
