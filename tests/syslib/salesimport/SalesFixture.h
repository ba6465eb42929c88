#pragma once
// A second local database stands in for the property-sales database: this system's own tables
// (the sales system keeps the same ones) plus its buyers, their details and their sales
// registrations, and the rooms' house types. The import window is reached from the module bar
// after the operator's login, and its fields name that database as the README says.

#include "support/SessionFixture.h"

#include "runtime/db/Transaction.h"

#include <QStringList>
#include <functional>
#include <memory>

namespace vq::test {

class SalesImportDb : public SessionDb {
protected:
    void SetUp() override;
    void TearDown() override;

    Transaction &sales() { return *m_salesConn; }
    // A statement on the sales database or on this system's; the test fails when it does not run.
    void onSales(const QString &sql, const QVariantList &args = {});
    void here(const QString &sql, const QVariantList &args = {});

    // Sales rows, the columns the import reads.
    void salesProject(const QString &code, const QString &name, const QString &parent, const QString &developer, int scbs = 0);
    void salesDeveloper(const QString &code, const QString &name, int scbs = 0);
    void salesType(const QString &code, const QString &name, int fdgm = 0);
    void salesBuilding(const QString &code, const QString &project, const QString &name, int scbs = 0);
    void salesRoom(const QString &code, const QString &building, const QString &project, const QString &type, const QString &houseType,
                   int scbs = 0);
    void salesHouseType(const QString &code, const QString &suite, const QVariantList &areas);
    // A buyer with details (unless `details` is false) and a sales registration per room.
    void salesBuyer(const QString &code, const QString &name, const QVariant &sex, const QStringList &rooms, const QString &status = QStringLiteral("0"),
                    int scbs = 0, bool details = true);

    // The server field and database field that name the sales database.
    QString serverField() const;
    QString databaseField() const;

    // Logs the super user in (or `number`) unless the frame is open, opens the import from the module bar, and runs `script`
    // on the open window; the script must leave it closed or let it close itself.
    void openImport(const std::function<void(ui::Window *)> &script, const QString &number = QStringLiteral("GUEST"),
                    const QString &password = QStringLiteral("s1"));
    // Types the fields, ticks the customers box as asked and presses Start.
    void start(ui::Window *w, bool customers);

    // Rows of this system's table as "a|b|c" in the order of `columns`, sorted; read on a second connection.
    QStringList rows(const QString &table, const QString &columns, const QString &where = QString(), const QVariantList &args = {});
    long count(const QString &table);
    // The nine tables the save writes, with their row counts.
    QStringList counts();

    QString today;   // the business point and the server date, the prefix of the day's codes

private:
    std::unique_ptr<FreshDatabase> m_sales;
    std::unique_ptr<Transaction> m_salesConn;
};

} // namespace vq::test
