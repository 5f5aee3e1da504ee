/* The current balance of the own chart's accounts, for the consolidated accounting
   tables (the levels of the economic classification of expenditure are named in
   030_classificacao.sql; the names of the revenue classification's levels come with
   RECEITA_NIVEL). */

/* Current balance of an account of the own chart (debit positive). */
ALTER TABLE CONPLA ADD SALDO DINHEIRO;
