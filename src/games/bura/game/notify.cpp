/*
 * Defines which names belong to which routing set and joins them into the list the mediator
 * subscribes to. Each list is built on its first call and then kept, so that call must come after
 * the name constants are initialised. A name added to one of the three sets enters the joined list
 * by itself.
 */
#include "games/bura/game/notify.h"

namespace bura {

const QStringList& notify::globalEvents() {
    static const QStringList names = {STAGE_RESIZE, SERVER_ERROR, COLOR_CHANGED, UPDATE_BALLANCE};
    return names;
}

const QStringList& notify::tableEvents() {
    // The order carries no meaning for routing, which only asks whether a name is contained.
    static const QStringList names = {
        JOINED_INGAME,   NEW_HAND,        PASS,           PASS_RESPONCE,      PASS_ACTION,
        BURA,            BURA_ACTION,     MOVE,           MOVE_RESPONCE,      MOVE_ACTION,
        DOUBLE,          DOUBLE_RESPONCE, DOUBLE_OFFER,   SCORE,              CONTINUE,
        ROYAL_BURA,      THREE_OF_A_KIND, TIME_BANK,      START_TIMER,        GAMBLER_CARDS,
        SUB_WIN,         WIN,             FINISHED,       TABLE_INFO,         CARD_CHOOSED,
        YES,             NO,              OFFER_CONFIRM_RESP, OFFER_CONFIRMED, FINISH_FORM,
        FINISH_FORM_NO,  FINISH_FORM_YES, FINISH_FORM_RESP, RENEW_TABLE,      TABLE_RENEWED,
        NEW_TABLE_RULES, FINISH_FORM_NO2, FINISH_FORM_YES2, RENEW_RULES,      RESTORE,
        GOTO_LOBBY,      TABLE_HISTORY_LOADED, TABLE_HISTORY_ACTION, TABLE_HISTORY_ITEM,
        TABLE_HISTORY_GAME, JOIN_TO_TABLE};
    return names;
}

const QStringList& notify::lobbyEvents() {
    static const QStringList names = {FILTER_UPDATE,        NEW_TABLE,       JOIN_TO_TABLE,
                                      GAME_OFFER,           GAME_OFFER_ANSWER, CREATE_TABLE_CLICKED,
                                      TOURNAMENT_INFO,      REJOIN_TO_TABLE, REQUEST_TABLES_LIST,
                                      REQUEST_HISTORY,      LOAD_HISTORY,    REQUEST_TABLE_HISTORY};
    return names;
}

const QStringList& notify::notificationEvents() {
    static const QStringList names = [] {
        QStringList all = globalEvents();
        for (const QString& name : tableEvents()) all << name;
        // Skips joinToTable, already added with the table names: 4 global, 46 table and 11 further
        // lobby names make 61.
        for (const QString& name : lobbyEvents())
            if (!all.contains(name)) all << name;
        // Added by hand because no set holds them; these three bring the total to 64.
        all << JOINED_LOBBY << ROOM_CHOOSED << JOINED_GAME;
        return all;
    }();
    return names;
}

}  // namespace bura
