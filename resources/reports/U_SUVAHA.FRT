# Notes of the balance sheet.
