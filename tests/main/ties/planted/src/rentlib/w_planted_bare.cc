// Planted for the ties sweep: a save that ends its own transaction around a DataWindow's
// update(true, false) of a tied table.
void w_planted_bare::save()
{
    dw_1->setDataObject(QStringLiteral("d_planted_dl"));
    Transaction &t = sqlca();
    if (dw_1->update(true, false) == 1 && t.commit() == 0)
        return;
    t.rollback();
}
