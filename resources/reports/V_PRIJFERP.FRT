# Notes of the cash register's service sheet A4.
