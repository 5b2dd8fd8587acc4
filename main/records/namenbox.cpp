#include "namenbox.h"

namespace ZIVIR1 {

Namenbox::Namenbox(QWidget* parent) : rtf::RichTextBox(parent)
{
}

void Namenbox::einrichten(db::Database* kd, db::Database* namenDb, const Namenfonts& fonts)
{
    m_kd = kd;
    m_namenDb = namenDb;
    m_fonts = fonts;
}

void Namenbox::laden(const QString& rtf, const Namenwoerter& woerter)
{
    setTextRTF(rtf);
    m_woerter = woerter;
}

void Namenbox::namen_ueberarbeiten_alle()
{
}

void Namenbox::art_waehlen(int)
{
}

void Namenbox::schrift_aendern(int)
{
}

}  // namespace ZIVIR1
