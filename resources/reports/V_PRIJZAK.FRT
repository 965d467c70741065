# Notes of the service sheet A4.
